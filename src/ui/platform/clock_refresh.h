// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;
class QTimer;

namespace trivek {

// A timer that refreshes a clock on screen once a second. The real clock moves by itself; a
// simulated one (the script runner's) moves in steps, after each of which RefreshClocks makes
// every such timer running fire at once.
QTimer* MakeClockRefreshTimer(QObject& parent);
void RefreshClocks();

}  // namespace trivek
