#pragma once
// The web view of the web-engine module as the program reaches it: virtual calls and callbacks
// only, so that the module (and the engine with its OpenGL) is loaded at the first browser made,
// not at start.
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

class IWebView {
 public:
  virtual ~IWebView() = default;
  // The view's widget, a child of the parent it was made in (which frees it).
  virtual QWidget* Widget() = 0;
  virtual void Load(const QUrl& url) = 0;
  // False when the history has no page in that direction.
  virtual bool Back() = 0;
  virtual bool Forward() = 0;
  virtual void Reload() = 0;
  virtual void Stop() = 0;
  virtual QUrl Url() const = 0;
  virtual QString Title() const = 0;
  // The script's value; an invalid value when it did not finish within the time.
  virtual QVariant RunScript(const QString& script, int timeoutMs) = 0;

  std::function<void(const QString&)> OnTitle;
  std::function<void(const QUrl&)> OnUrl;
  std::function<void()> OnLoadStarted;
  std::function<void()> OnLoadFinished;
  // The native path of the page that a local file stands for when it is a private copy of that
  // page; "" for any other file.
  std::function<QString(const QString& nativeFile)> PageOf;
  // The native root folders of the open project (none without one): a page beneath them sees
  // its whole site.
  std::function<QStringList()> SiteRoots;
  // A link leading out of the page's room that the user clicked: for the user's own browser.
  std::function<void(const QUrl&)> OnOutsideLink;
};

// The module's file, beside the program, and its one entry: a new view in the parent.
inline constexpr const char* kWebViewModule = "libbpx4-webengine.so";
inline constexpr const char* kNewWebViewEntry = "bp_new_web_view";
using TNewWebView = IWebView* (*)(QWidget* parent);
