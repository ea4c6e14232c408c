// SPDX-License-Identifier: GPL-3.0-or-later
// trivek-viewer: the document viewer of Тривек.
//   trivek-viewer 0.lbh                      the textbook, in a window titled "Учебник"
//   trivek-viewer 1.lbh                      the manual, in a window titled "Справочник"
//   trivek-viewer --help-file FILE --context N   the help file at the page of help context N
//   trivek-viewer --help | --version
// Its windows have the X11 class "MS_WINDOC": the program closes the two titled ones when it
// ends. Documents are found in the installation's document folder. One window per document: a
// start for the textbook or the manual already shown brings that window to the front instead,
// and the help file's window gives way to the new page. Escape and Ctrl+W close a window.
// A wrong command line is a usage error on standard error (exit code 2).
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "core/5_commands/shell/help_file.h"
#include "ui/platform/command_line.h"
#include "ui/platform/doc_folder.h"
#include "ui/platform/file_problem.h"
#include "ui/platform/program_icon.h"
#include "ui/platform/viewer_windows.h"
#include "ui/viewer/document_viewer.h"

namespace {

constexpr const char* HelpTitleUtf8 = "Справка";
constexpr const char* ProgramName = "trivek-viewer";
constexpr const char* UsageUtf8 = "trivek-viewer 0.lbh | 1.lbh | --help-file ФАЙЛ --context N";

constexpr const char* HelpText =
    "Usage: trivek-viewer 0.lbh | 1.lbh\n"
    "       trivek-viewer --help-file FILE --context N\n"
    "       trivek-viewer --help | --version\n"
    "The document viewer of Trivek (Тривек): 0.lbh opens the textbook in a window titled\n"
    "\"Учебник\", 1.lbh the manual in a window titled \"Справочник\"; both are found in the\n"
    "installation's document folder (share/trivek beside the programs' bin/ folder). With\n"
    "--help-file it shows the help file FILE at the page of help context N. Trivek starts the\n"
    "viewer itself and closes its windows when it ends.\n"
    "\n"
    "  --help-file FILE  the help file to show (SYSHELP.LBH)\n"
    "  --context N       the help context whose page is shown first\n"
    "  -h, --help        show this text and exit\n"
    "  -v, --version     show the version and exit\n";

struct Document {
  const char* Name;       // the command line's word
  const char* Page;       // its first page, under the document folder
  const char* TitleUtf8;  // the window title
};

constexpr Document Documents[] = {
    {"0.lbh", "textbook/index.html", trivek::TextbookTitleUtf8},
    {"1.lbh", "manual/index.html", trivek::ManualTitleUtf8},
};

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

// Shows why nothing can be shown and gives the exit code.
int Fail(const QString& text) {
  // On standard error as well, for a viewer started from a script or a terminal.
  std::cerr << "trivek-viewer: " << text.toStdString() << std::endl;
  QMessageBox::critical(nullptr, Utf8("Тривек"), text);
  return 1;
}

std::unique_ptr<trivek::DocumentViewer> OpenDocument(const QString& name, QString& error) {
  for (const Document& document : Documents) {
    if (name != QLatin1String(document.Name)) continue;
    const QString page = trivek::DocumentFolder() + '/' + document.Page;
    // A page that is there but may not be read gets its reason too, rather than a blank window.
    QString because = trivek::FileUnreadableBecause(page);
    QFile in(page);
    if (because.isEmpty() && !in.open(QIODevice::ReadOnly)) because = in.errorString();
    if (!because.isEmpty()) {
      error =
          Utf8(QFileInfo::exists(page) ? "Не удается открыть документ " : "Не найден документ ") +
          page + ": " + because;
      return nullptr;
    }
    const QUrl start = QUrl::fromLocalFile(page);
    return std::make_unique<trivek::DocumentViewer>(Utf8(document.TitleUtf8), start, start);
  }
  error = Utf8("Неизвестный документ ") + name;
  return nullptr;
}

std::unique_ptr<trivek::DocumentViewer> OpenHelp(const QString& file, int context, QString& error) {
  QString because = trivek::FileUnreadableBecause(file);
  QFile in(file);
  if (because.isEmpty() && !in.open(QIODevice::ReadOnly)) because = in.errorString();
  if (!because.isEmpty()) {
    error = Utf8("Не удается открыть файл справки ") + file + ": " + because;
    return nullptr;
  }
  const QByteArray text = in.readAll();
  auto help = std::make_shared<trivek::HelpDocument>(
      trivek::ParseHelpFile(std::string_view(text.constData(), text.size())));
  if (help->ErrorLine) {
    error = Utf8("Ошибка в файле справки ") + file + ", " + Utf8("строка ") +
            QString::number(help->ErrorLine) + ": " + QString::fromStdString(help->Error);
    return nullptr;
  }
  const QString title =
      help->Title.empty() ? Utf8(HelpTitleUtf8) : QString::fromStdString(help->Title);
  return std::make_unique<trivek::DocumentViewer>(title, trivek::HelpPageUrl(0),
                                                  trivek::HelpPageUrl(context), std::move(help));
}

}  // namespace

int main(int argc, char** argv) {
  QCommandLineParser parser;
  const QCommandLineOption helpFile("help-file", QString(), "FILE");
  const QCommandLineOption context("context", QString(), "N");
  parser.addOption(helpFile);
  parser.addOption(context);
  if (const auto exitCode = trivek::ReadCommandLine(argc, argv, parser, ProgramName, HelpText)) {
    return *exitCode;
  }
  const QStringList documents = parser.positionalArguments();
  const bool showsHelpFile = parser.isSet(helpFile) && parser.isSet(context) && documents.empty();
  if (!showsHelpFile &&
      (documents.size() != 1 || parser.isSet(helpFile) || parser.isSet(context))) {
    return trivek::CommandLineError(ProgramName, Utf8("Вызов: ") + Utf8(UsageUtf8));
  }

  QApplication application(argc, argv);
  trivek::SetProgramIcon();
  // The class of every window (WM_CLASS), by which the program knows the viewer's windows.
  QCoreApplication::setApplicationName(trivek::ViewerWindowClass);

  std::unique_ptr<trivek::DocumentViewer> viewer;
  QString error;
  if (showsHelpFile) {
    bool isNumber = false;
    const int page = parser.value(context).toInt(&isNumber);
    viewer = isNumber ? OpenHelp(parser.value(helpFile), page, error) : nullptr;
    if (!isNumber) error = Utf8("Неверный номер раздела справки ") + parser.value(context);
  } else {
    viewer = OpenDocument(documents[0], error);
  }
  if (!viewer) return Fail(error);
  const std::string title = viewer->windowTitle().toStdString();
  if (!showsHelpFile) {
    if (trivek::BringViewerWindowToFront(title)) return 0;
  } else {
    trivek::CloseViewerWindowsTitled(title);
  }
  // Cascaded from the program's main window, so that its menu and the documents already open
  // stay in sight; looked up once, before this window counts among the open ones.
  std::optional<QPoint> cascaded;
  if (const auto place = trivek::CascadedViewerPlace()) cascaded = QPoint(place->X, place->Y);
  trivek::ShowPlaced(*viewer, cascaded);
  return QApplication::exec();
}
