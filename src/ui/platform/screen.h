#pragma once

class QWidget;

namespace trivek {

// Places a top-level window in the middle of the screen it will show on.
void CenterOnScreen(QWidget& window);

}  // namespace trivek
