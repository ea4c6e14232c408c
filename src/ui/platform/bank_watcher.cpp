// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/bank_watcher.h"

#include <QSocketNotifier>

namespace trivek {

BankWatcher::BankWatcher(const std::string& bankPath, QObject* parent)
    : QObject(parent), watch_(bankPath) {
  if (!watch_.Following()) return;
  notifier_ = std::make_unique<QSocketNotifier>(watch_.Descriptor(), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    watch_.ReadNotices();
    // A watch that gave up has closed its descriptor.
    if (!watch_.Following()) notifier_->setEnabled(false);
  });
}

BankWatcher::~BankWatcher() = default;

}  // namespace trivek
