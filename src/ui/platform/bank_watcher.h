// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "ui/platform/bank_folder_watch.h"

class QSocketNotifier;

namespace trivek {

// The bank's watch read by the event loop: each notice the kernel sends marks the bank as
// changed by the time the program next looks at it.
class BankWatcher : public QObject {
 public:
  explicit BankWatcher(const std::string& bankPath, QObject* parent = nullptr);
  ~BankWatcher() override;

  BankFolderWatch& Watch() { return watch_; }

 private:
  BankFolderWatch watch_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace trivek
