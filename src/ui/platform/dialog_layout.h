// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>

class QLayout;
class QWidget;

namespace trivek {

// Lays out a dialog as most of the program's dialogs are: its parts one below the other, the
// row of buttons last, and the window fixed at the size they need.
void LayOutDialog(QWidget& dialog, std::initializer_list<QWidget*> parts, QLayout* buttons);

}  // namespace trivek
