// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

namespace trivek {

// A dialog made when it is first used rather than at start-up: most runs open few of the
// program's dialogs, and each costs the start-up its widgets. The dialog belongs to the Qt
// parent its maker gives it; this keeps only the pointer.
template <class Dialog>
class DeferredDialog {
 public:
  explicit DeferredDialog(std::function<Dialog*()> make) : make_(std::move(make)) {}
  DeferredDialog(const DeferredDialog&) = delete;
  DeferredDialog& operator=(const DeferredDialog&) = delete;

  Dialog& operator*() {
    if (!made_) made_ = make_();
    return *made_;
  }
  Dialog* operator->() { return &**this; }

 private:
  std::function<Dialog*()> make_;
  Dialog* made_ = nullptr;
};

}  // namespace trivek
