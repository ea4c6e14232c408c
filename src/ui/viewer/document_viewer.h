// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QTextBrowser>
#include <QUrl>
#include <memory>
#include <optional>

#include "core/5_commands/shell/help_file.h"

class QAction;

namespace trivek {

// The scheme of help pages: "context:N" is the page of help context N, "context:0" the list
// of all pages.
inline constexpr const char* HelpScheme = "context";

// A text browser that also shows the pages of a help file and keeps every link inside, except
// those to other schemes (web addresses), which go to the desktop's browser.
class DocumentBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  explicit DocumentBrowser(QWidget* parent = nullptr);

  void SetHelp(std::shared_ptr<const HelpDocument> help) { help_ = std::move(help); }

  QVariant loadResource(int type, const QUrl& name) override;

 private:
  void Follow(const QUrl& link);
  QString HelpPageHtml(int context) const;

  std::shared_ptr<const HelpDocument> help_;
};

// The viewer's window: a fixed title (the program finds its windows again by it), Back,
// Forward and Contents above the document.
class DocumentViewer : public QMainWindow {
  Q_OBJECT

 public:
  // `contents` is where Contents leads; the window opens at `start`.
  DocumentViewer(const QString& title, const QUrl& contents, const QUrl& start,
                 std::shared_ptr<const HelpDocument> help = nullptr);

  DocumentBrowser& Browser() { return *browser_; }

 private:
  DocumentBrowser* browser_;
  QUrl contents_;
  QAction* back_;
  QAction* forward_;
};

// The URL of a help page ("context:N").
QUrl HelpPageUrl(int context);

// Shows the viewer's window wholly inside the screen: its frame at `cascaded` (shrunk, and only
// then moved, to stay on the screen), or without it in the middle of the screen.
void ShowPlaced(DocumentViewer& viewer, std::optional<QPoint> cascaded);

}  // namespace trivek
