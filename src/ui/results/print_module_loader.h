// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "ui/print/printed_table.h"

namespace trivek {

// The print module as loaded: its function, or why it could not be had.
struct LoadedPrintModule {
  PrintTableFunction PrintTable = nullptr;
  QString Error;  // the path and the loader's reason, when PrintTable is null
};

// Loads the module at `path` (kept for the rest of the process: its dialog's code must stay).
LoadedPrintModule LoadPrintModule(const QString& path);

// Where the program's print module is: in lib/<multiarch>/trivek/ (lib/trivek/ where the
// build has no multiarch folder) beside the folder of the program's bin/.
QString PrintModulePath();

}  // namespace trivek
