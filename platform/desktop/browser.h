#pragma once
// The embedded web browser as the program uses it: navigation, history, the page's address and
// title, scripts run on the page's document, and notifications. The renderer is a library of its
// own that the program registers at start; without it no browser can be made.
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class TBrowserControl : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  virtual void Navigate(const QUrl& url) = 0;
  // False when the history has no page in that direction.
  virtual bool GoBack() = 0;
  virtual bool GoForward() = 0;
  virtual void Refresh() = 0;
  virtual void Stop() = 0;
  virtual bool Busy() const = 0;
  virtual QUrl LocationURL() const = 0;
  // The shown document's title, else its address.
  virtual QString LocationName() const = 0;
  // Runs the script on the shown document and returns its value; an invalid value when the
  // script did not finish within the time.
  virtual QVariant RunScript(const QString& script, int timeoutMs) = 0;

 signals:
  void TitleChange(const QString& title);
  // The browser started showing the address.
  void NavigateComplete2(const QUrl& url);
  // The document finished loading.
  void DocumentComplete(const QUrl& url);
};

using TBrowserFactory = std::function<TBrowserControl*(QWidget* parent)>;

// The registered renderer; empty until one is registered.
TBrowserFactory& BrowserFactory();
// The native root folders of the open project (none without one): a previewed page beneath them
// sees its whole site. Set by the program; empty, every page is outside any project.
std::function<std::vector<std::string>()>& BrowserSiteRoots();
// A new browser in the parent; nullptr when there is no renderer or it fails.
TBrowserControl* CreateBrowserControl(QWidget* parent);
