#include "platform/webengine/webenginebrowser.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/browser.h"

namespace {

class TWebEngineBrowser : public TBrowserControl {
 public:
  explicit TWebEngineBrowser(QWidget* parent) : TBrowserControl(parent), view_(new QWebEngineView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);
    connect(view_, &QWebEngineView::titleChanged, this, &TBrowserControl::TitleChange);
    connect(view_, &QWebEngineView::loadStarted, this, [this] {
      busy_ = true;
      // The page's widget exists once a page loads.
      if (QWidget* page = view_->focusProxy()) page->installEventFilter(this);
    });
    connect(view_, &QWebEngineView::urlChanged, this, &TBrowserControl::NavigateComplete2);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool) {
      busy_ = false;
      emit DocumentComplete(view_->url());
    });
  }

  void Navigate(const QUrl& url) override { view_->load(url); }
  bool GoBack() override {
    if (!view_->history()->canGoBack()) return false;
    view_->back();
    return true;
  }
  bool GoForward() override {
    if (!view_->history()->canGoForward()) return false;
    view_->forward();
    return true;
  }
  void Refresh() override { view_->reload(); }
  void Stop() override { view_->stop(); }
  bool Busy() const override { return busy_; }
  QUrl LocationURL() const override { return view_->url(); }
  QString LocationName() const override {
    return view_->title().isEmpty() ? view_->url().toString() : view_->title();
  }

  QVariant RunScript(const QString& script, int timeoutMs) override {
    QEventLoop loop;
    QVariant result;
    bool done = false;
    view_->page()->runJavaScript(script, [&, alive = QPointer<QObject>(&loop)](const QVariant& value) {
      if (!alive) return;
      result = value;
      done = true;
      loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done) loop.exec();
    return done ? result : QVariant();
  }

 protected:
  // Function keys and Alt combinations stay the program's short-cuts; the page gets the rest.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35) ||
          (key->modifiers() & Qt::AltModifier)) {
        event->ignore();
        return true;
      }
    }
    return TBrowserControl::eventFilter(watched, event);
  }

 private:
  QWebEngineView* view_;
  bool busy_ = false;
};

}  // namespace

void PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
}

void RegisterWebEngineBrowser() {
  BrowserFactory() = [](QWidget* parent) -> TBrowserControl* { return new TWebEngineBrowser(parent); };
}
