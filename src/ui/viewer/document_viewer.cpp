// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/document_viewer.h"

#include <QAction>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <optional>

namespace trivek {

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Help pages dress like the manual's.
constexpr const char* HelpPageHead =
    "<html><head><style>"
    "body { font-family: \"DejaVu Sans\", Arial, sans-serif; color: #1d1d1d; }"
    "h1 { font-size: x-large; color: #1f3a5a; }"
    "h2 { font-size: large; color: #1f3a5a; }"
    "</style></head><body>";

bool StaysInside(const QUrl& url) {
  return url.isLocalFile() || url.scheme() == QLatin1String(HelpScheme) ||
         url.scheme() == QLatin1String("qrc");
}

}  // namespace

QUrl HelpPageUrl(int context) {
  QUrl url;
  url.setScheme(HelpScheme);
  url.setPath(QString::number(context));
  return url;
}

DocumentBrowser::DocumentBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName("DocBrowser");
  setOpenLinks(false);  // Follow decides where a link goes
  connect(this, &QTextBrowser::anchorClicked, this, &DocumentBrowser::Follow);
}

void DocumentBrowser::Follow(const QUrl& link) {
  const QUrl target = source().resolved(link);
  if (StaysInside(target)) {
    setSource(target, QTextDocument::HtmlResource);
  } else {
    QDesktopServices::openUrl(target);
  }
}

QVariant DocumentBrowser::loadResource(int type, const QUrl& name) {
  if (name.scheme() == QLatin1String(HelpScheme)) {
    if (type != QTextDocument::HtmlResource) return {};
    bool isNumber = false;
    const int context = name.path().toInt(&isNumber);
    return HelpPageHtml(isNumber ? context : 0);
  }
  return QTextBrowser::loadResource(type, name);
}

// The page of `context`; the list of pages for 0 or a context the help file has no page for.
QString DocumentBrowser::HelpPageHtml(int context) const {
  if (!help_) return {};
  if (const HelpPage* page = FindHelpPage(*help_, context)) {
    return HelpPageHead + ("<h1>" + FromUtf8(page->Title).toHtmlEscaped() + "</h1>\n") +
           FromUtf8(page->Body) + "</body></html>";
  }
  QString list = HelpPageHead + ("<h1>" + FromUtf8(help_->Title).toHtmlEscaped() + "</h1>\n");
  if (context != 0) {
    list += "<p>" + QString::fromUtf8("Раздела справки %1 нет.").arg(context) + "</p>\n";
  }
  list += "<ul>\n";
  for (const HelpPage& page : help_->Pages) {
    list += "<li><a href=\"" + HelpPageUrl(page.Context).toString() + "\">" +
            FromUtf8(page.Title).toHtmlEscaped() + "</a></li>\n";
  }
  return list + "</ul></body></html>";
}

DocumentViewer::DocumentViewer(const QString& title, const QUrl& contents, const QUrl& start,
                               std::shared_ptr<const HelpDocument> help)
    : browser_(new DocumentBrowser(this)), contents_(contents) {
  setObjectName("DocViewer");
  setWindowTitle(title);
  browser_->SetHelp(std::move(help));
  setCentralWidget(browser_);

  QToolBar* bar = addToolBar(QString::fromUtf8("Переход"));
  bar->setObjectName("NavigationBar");
  bar->setMovable(false);
  back_ = bar->addAction(QString::fromUtf8("Назад"), browser_, &QTextBrowser::backward);
  back_->setObjectName("BackAction");
  back_->setShortcut(QKeySequence::Back);
  forward_ = bar->addAction(QString::fromUtf8("Вперед"), browser_, &QTextBrowser::forward);
  forward_->setObjectName("ForwardAction");
  forward_->setShortcut(QKeySequence::Forward);
  QAction* contentsAction = bar->addAction(QString::fromUtf8("Содержание"), this, [this] {
    browser_->setSource(contents_, QTextDocument::HtmlResource);
  });
  contentsAction->setObjectName("ContentsAction");
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);

  browser_->setSource(start, QTextDocument::HtmlResource);
  resize(820, 640);

  // Escape and Ctrl+W close the window, as they close a document elsewhere on the desktop.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* close = new QShortcut(keys, this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
  }
}

namespace {

// Room the window manager's frame takes around a window; a guess until it is known.
constexpr int FrameGuessSide = 4;
constexpr int FrameGuessTitle = 28;

// The smallest a cascaded window shrinks to before it moves back to stay on the screen.
constexpr int SmallestWidth = 480;
constexpr int SmallestHeight = 360;

QSize FrameExtra(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  if (frame == window.geometry()) return {2 * FrameGuessSide, FrameGuessTitle + FrameGuessSide};
  return {frame.width() - window.width(), frame.height() - window.height()};
}

// One side of a cascaded window: it keeps its place and shrinks to stay on the screen, down to
// the smallest size; only then does it move back.
void FitSide(int& start, int& length, int areaStart, int areaEnd, int extra, int smallest) {
  start = std::max(start, areaStart);
  length = std::min(length, areaEnd - start - extra);
  if (length >= smallest) return;
  length = std::min(smallest, areaEnd - areaStart - extra);
  start = std::max(areaStart, areaEnd - extra - length);
}

void PlaceFrom(QWidget& window, QPoint place) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize extra = FrameExtra(window);
  int x = place.x();
  int y = place.y();
  int width = window.width();
  int height = window.height();
  FitSide(x, width, area.left(), area.right() + 1, extra.width(), SmallestWidth);
  FitSide(y, height, area.top(), area.bottom() + 1, extra.height(), SmallestHeight);
  window.resize(width, height);
  window.move(x, y);
}

void PlaceCentred(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const int extraWidth = FrameExtra(window).width();
  const int extraHeight = FrameExtra(window).height();
  // Never larger than the screen, frame and all.
  window.resize(std::min(window.width(), area.width() - extraWidth),
                std::min(window.height(), area.height() - extraHeight));
  QRect placed(QPoint(), QSize(window.width() + extraWidth, window.height() + extraHeight));
  placed.moveCenter(area.center());
  window.move(std::max(area.left(), placed.left()), std::max(area.top(), placed.top()));
}

}  // namespace

void ShowPlaced(DocumentViewer& viewer, std::optional<QPoint> cascaded) {
  const auto place = [&viewer, cascaded] {
    if (cascaded) {
      PlaceFrom(viewer, *cascaded);
    } else {
      PlaceCentred(viewer);
    }
  };
  place();
  viewer.show();
  // Once the window manager has framed the window its frame is known: placed again if the
  // guess was off.
  QTimer::singleShot(300, &viewer, place);
}

}  // namespace trivek
