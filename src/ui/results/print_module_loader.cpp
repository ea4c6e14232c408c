// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/print_module_loader.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace trivek {

LoadedPrintModule LoadPrintModule(const QString& path) {
  LoadedPrintModule module;
  void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    module.Error = QString::fromLocal8Bit(dlerror());
    return module;
  }
  // POSIX lets dlsym's result be converted to a function pointer.
  module.PrintTable = reinterpret_cast<PrintTableFunction>(dlsym(library, PrintTableSymbol));
  if (!module.PrintTable) {
    module.Error = path + QStringLiteral(": нет функции ") + QLatin1String(PrintTableSymbol);
  }
  return module;
}

QString PrintModulePath() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         QLatin1String(TRIVEK_PRINT_MODULE));
}

}  // namespace trivek
