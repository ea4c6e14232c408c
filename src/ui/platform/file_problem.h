#pragma once

#include <QString>

namespace trivek {

// Why the file `path` cannot be read, in the user's words ("файла нет", "нет прав на чтение",
// "это папка", "это не обычный файл"), or an empty text when it can. Looked up without opening
// the file: opening a FIFO waits for a writer that may never come.
QString FileUnreadableBecause(const QString& path);

}  // namespace trivek
