// The web-view module: Qt WebEngine's view behind IWebView.
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "platform/webengine/previewreach.h"
#include "platform/webengine/webview.h"

namespace {

// The engine's own menu without the entries that need a new window, a download or developer
// tools, which this program does not give: they would do nothing.
class TPageView : public QWebEngineView {
 public:
  using QWebEngineView::QWebEngineView;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    for (const QWebEnginePage::WebAction idle :
         {QWebEnginePage::SavePage, QWebEnginePage::ViewSource, QWebEnginePage::InspectElement,
          QWebEnginePage::OpenLinkInNewWindow, QWebEnginePage::OpenLinkInNewTab,
          QWebEnginePage::OpenLinkInNewBackgroundTab, QWebEnginePage::DownloadLinkToDisk,
          QWebEnginePage::DownloadImageToDisk, QWebEnginePage::DownloadMediaToDisk})
      menu->removeAction(pageAction(idle));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }
};

// A previewed page is anyone's: it gets the files of its site (pictures, styles, frames, scripts,
// see preview::MayRead) and no other local file, whatever asks (fetch, XMLHttpRequest, a frame).
// A private copy of a page reads as the page it stands for. A page from the network gets no local
// file at all; addresses typed or followed stay as they are.
class TSiteOnly : public QWebEngineUrlRequestInterceptor {
 public:
  TSiteOnly(const IWebView& view, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), view_(view) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    if (!url.isLocalFile() ||
        info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
      return;
    const QUrl first = info.firstPartyUrl();
    if (!first.isLocalFile()) return info.block(true);
    QString page = first.toLocalFile();
    if (view_.PageOf)
      if (const QString copyOf = view_.PageOf(page); !copyOf.isEmpty()) page = copyOf;
    if (!preview::MayRead(QFileInfo(page).absolutePath(), url.toLocalFile(), QDir::homePath()))
      info.block(true);
  }

 private:
  const IWebView& view_;
};

class TWebView : public IWebView {
 public:
  explicit TWebView(QWidget* parent) : view_(new TPageView(parent)) {
    QWebEnginePage* page = view_->page();
    page->setUrlRequestInterceptor(new TSiteOnly(*this, page));
    QObject::connect(view_, &QWebEngineView::titleChanged, &context_, [this](const QString& title) {
      if (OnTitle) OnTitle(title);
    });
    QObject::connect(view_, &QWebEngineView::urlChanged, &context_, [this](const QUrl& url) {
      if (OnUrl) OnUrl(url);
    });
    QObject::connect(view_, &QWebEngineView::loadStarted, &context_, [this] {
      if (OnLoadStarted) OnLoadStarted();
    });
    QObject::connect(view_, &QWebEngineView::loadFinished, &context_, [this](bool) {
      if (OnLoadFinished) OnLoadFinished();
    });
  }

  QWidget* Widget() override { return view_; }
  void Load(const QUrl& url) override { view_->load(url); }
  bool Back() override {
    if (!view_->history()->canGoBack()) return false;
    view_->back();
    return true;
  }
  bool Forward() override {
    if (!view_->history()->canGoForward()) return false;
    view_->forward();
    return true;
  }
  void Reload() override { view_->reload(); }
  void Stop() override { view_->stop(); }
  QUrl Url() const override { return view_->url(); }
  QString Title() const override { return view_->title(); }

  QVariant RunScript(const QString& script, int timeoutMs) override {
    QEventLoop loop;
    QVariant result;
    bool done = false;
    view_->page()->runJavaScript(script,
                                 [&, alive = QPointer<QObject>(&loop)](const QVariant& value) {
                                   if (!alive) return;
                                   result = value;
                                   done = true;
                                   loop.quit();
                                 });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done) loop.exec();
    return done ? result : QVariant();
  }

 private:
  QWebEngineView* view_;
  QObject context_;  // the connections end with this object, before the parent frees the view
};

}  // namespace

extern "C" __attribute__((visibility("default"))) IWebView* bp_new_web_view(QWidget* parent) {
  // What the engine asks of Qt Quick when it loads before the application object.
  static const bool openGl = (QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi), true);
  (void)openGl;
  return new TWebView(parent);
}
