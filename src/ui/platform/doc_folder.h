// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace trivek {

// The folder of the textbook, the manual and the help file: the one set at build time if any,
// else share/trivek beside the running program's bin/ folder (in the build tree, a link to the
// source data/). Needs the application object.
QString DocumentFolder();

// Where the installed course (DEMO3.DAT and its documents) lives: share/trivek beside the
// running program's bin/ folder, /usr/share/trivek for the package. Needs the application
// object.
QString InstalledCourseFolder();

}  // namespace trivek
