#include "platform/webengine/webenginebrowser.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <memory>

#include "platform/desktop/browser.h"
#include "platform/desktop/launch.h"
#include "platform/files/privatecopies.h"
#include "platform/webengine/webview.h"

#include <QtGui/private/qopenglcontext_p.h>

namespace {

// The engine needs the OpenGL context that Qt shares among all; made here, before the engine loads,
// so that a start without a browser loads no OpenGL (Mesa's software renderer alone costs a start
// tens of megabytes and its threads). Set as the global one, the engine finds it without the
// application attribute, which Qt takes only before the application is made.
void ShareOpenGLContexts() {
  if (qt_gl_global_share_context()) return;
  auto* context = new QOpenGLContext(qApp);
  context->setFormat(QSurfaceFormat::defaultFormat());
  context->create();
  qt_gl_set_global_share_context(context);
}

// The module's entry, loaded from the folder at the first browser; null when the module cannot be
// loaded.
TNewWebView NewWebView(const QString& folder) {
  static const TNewWebView entry = [&folder] {
    ShareOpenGLContexts();
    const QString path = folder + "/" + kWebViewModule;
    void* module = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    return module ? reinterpret_cast<TNewWebView>(dlsym(module, kNewWebViewEntry)) : nullptr;
  }();
  return entry;
}

class TWebEngineBrowser : public TBrowserControl {
 public:
  TWebEngineBrowser(QWidget* parent, TNewWebView newView)
      : TBrowserControl(parent), web_(newView(this)) {
    QWidget* view = web_->Widget();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    setFocusProxy(view);
    web_->OnTitle = [this](const QString& title) { emit TitleChange(title); };
    web_->OnLoadStarted = [this, view] {
      busy_ = true;
      // The page's widget exists once a page loads.
      if (QWidget* page = view->focusProxy()) page->installEventFilter(this);
    };
    web_->OnUrl = [this](const QUrl& url) { emit NavigateComplete2(url); };
    web_->PageOf = [](const QString& file) {
      return QFile::decodeName(
          files::PageOfPrivateCopy(QFile::encodeName(file).toStdString()).c_str());
    };
    web_->SiteRoots = [] {
      QStringList roots;
      if (BrowserSiteRoots())
        for (const std::string& root : BrowserSiteRoots()())
          roots << QFile::decodeName(root.c_str());
      return roots;
    };
    // A link out of the preview opens where the user browses.
    web_->OnOutsideLink = [](const QUrl& url) {
      ShellOpenFile(url.toString(QUrl::FullyEncoded).toStdString());
    };
    web_->OnLoadFinished = [this] {
      busy_ = false;
      emit DocumentComplete(web_->Url());
    };
  }

  void Navigate(const QUrl& url) override { web_->Load(url); }
  bool GoBack() override { return web_->Back(); }
  bool GoForward() override { return web_->Forward(); }
  void Refresh() override { web_->Reload(); }
  void Stop() override { web_->Stop(); }
  bool Busy() const override { return busy_; }
  QUrl LocationURL() const override { return web_->Url(); }
  QString LocationName() const override {
    return web_->Title().isEmpty() ? web_->Url().toString() : web_->Title();
  }
  QVariant RunScript(const QString& script, int timeoutMs) override {
    return web_->RunScript(script, timeoutMs);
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
  std::unique_ptr<IWebView> web_;
  bool busy_ = false;
};

}  // namespace

void PrepareWebEngine() {
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
}

void RegisterWebEngineBrowser(const QString& moduleFolder) {
  BrowserFactory() = [moduleFolder](QWidget* parent) -> TBrowserControl* {
    const TNewWebView newView = NewWebView(moduleFolder);
    return newView ? new TWebEngineBrowser(parent, newView) : nullptr;
  };
}
