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

#include <unistd.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <map>

#include "platform/webengine/module/nopeerconnections.h"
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

// The room a request or a navigation of a document from this address is judged by: the room of
// a room's page, the origin of a network page; none for anything else (a local file, data, an
// opaque origin), which may reach nothing.
std::shared_ptr<preview::TRoom> RoomFrom(const QUrl& document) {
  if (document.scheme() == preview::kRoomScheme) return preview::RoomOf(document);
  if (document.scheme() == "http" || document.scheme() == "https")
    return preview::TRoom::OfOrigin(document);
  return nullptr;
}

// Every request of a page (a picture, a style, a script, fetch, XMLHttpRequest, a WebSocket, an
// EventSource, a beacon, a form, a frame) stays in the room of the page that makes it. A main
// frame the program or the user loads chose its room itself. A local file is never read by name.
class TRoomRequests : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    if (url.isLocalFile()) return info.block(true);
    const QUrl by = info.initiator().isEmpty() ? info.firstPartyUrl() : info.initiator();
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
        info.initiator().isEmpty())
      return;
    const auto room = RoomFrom(by);
    if (!room || !room->Admits(url)) info.block(true);
  }
};

// A page's bytes with the room's policy at the start of its head: what the engine reaches of
// itself without a request (the hints that open connections ahead) keeps to the room too.
QByteArray WithRoomPolicy(QByteArray page) {
  static const QByteArray kPolicy =
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self' 'unsafe-inline' "
      "'unsafe-eval' data: blob:\">";
  static const QRegularExpression kHead("<head\\b[^>]*>|<html\\b[^>]*>|<!doctype[^>]*>",
                                        QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch head = kHead.match(QLatin1String(page.left(65536)));
  page.insert(head.hasMatch() ? head.capturedEnd() : 0, kPolicy);
  return page;
}

// A private copy kept away from its page names the page's folder its base, for a page shown by
// its file's name; at the page's own address that base is in the way (a local file no page
// reaches).
QByteArray WithoutCopyBase(QByteArray bytes, const preview::TRoom& room, const QUrl& url) {
  const QString shown = room.ShownFileAt(url), page = preview::PathOf(url);
  if (shown.isEmpty() || shown == page) return bytes;
  const QByteArray base =
      "<base href=\"" + QUrl::fromLocalFile(QFileInfo(page).path() + '/').toEncoded() + "\"/>";
  const qsizetype at = bytes.indexOf(base);
  if (at >= 0) bytes.remove(at, base.size());
  return bytes;
}

// A page in UTF-8 is read as such, whether or not it says so; one in another code page that
// declares none is in Windows-1251, as this program writes pages; one that declares its code
// page is read in it.
QByteArray PageType(const QByteArray& bytes) {
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; });
  if (ascii) return "text/html";
  QStringDecoder utf8(QStringDecoder::Utf8);
  (void)QString(utf8(bytes));
  if (!utf8.hasError()) return "text/html;charset=utf-8";
  if (bytes.left(4096).toLower().contains("charset")) return "text/html";
  return "text/html;charset=windows-1251";
}

// The files of the rooms, each read by its room's descriptors, for the room's own pages only.
class TRoomFiles : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QUrl url = job->requestUrl();
    const QUrl by = job->initiator();
    const auto room = preview::RoomOf(url);
    if (!room || (!by.isEmpty() && (by.scheme() != url.scheme() || by.host() != url.host())))
      return job->fail(QWebEngineUrlRequestJob::RequestDenied);
    const int fd = room->Open(url);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
      if (fd >= 0) close(fd);
      return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }
    auto* bytes = new QBuffer(job);
    bytes->setData(file.readAll());
    const QString path = preview::PathOf(url);
    // A page the program shows is a page, whatever its name says (a script page, a copy).
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const bool page =
        type.inherits("text/html") ||
        (room->Shows(url) && !type.inherits("text/plain") && !type.name().startsWith("image/"));
    if (page) bytes->setData(WithRoomPolicy(WithoutCopyBase(bytes->data(), *room, url)));
    job->reply(page ? PageType(bytes->data()) : type.name().toLatin1(), bytes);
  }
};

// The schemes of links that the user's own browser opens.
bool ForTheUsersBrowser(const QUrl& url) {
  return url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "mailto";
}

class TWebView;

// A page judges each navigation of its frames by the room of the page shown; a link out of the
// room that the user clicked goes to the user's browser.
class TRoomPage : public QWebEnginePage {
 public:
  TRoomPage(TWebView& view, QObject* parent) : QWebEnginePage(parent), view_(view) {}
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType) override;

 private:
  TWebView& view_;
};

// A new window asked of a page: its first navigation is judged as a link of the page; it shows
// nothing itself.
class TWindowDoor : public QWebEnginePage {
 public:
  TWindowDoor(TWebView& view, QWebEngineProfile* profile, QObject* parent)
      : QWebEnginePage(profile, parent), view_(view) {}
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override;

 private:
  TWebView& view_;
};

class TWebView : public IWebView, public QObject {
 public:
  explicit TWebView(QWidget* parent) : view_(new TPageView(parent)) {
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    if (!profile->urlSchemeHandler(preview::kRoomScheme))
      profile->installUrlSchemeHandler(preview::kRoomScheme, new TRoomFiles(profile));
    auto* page = new TRoomPage(*this, view_);
    view_->setPage(page);
    page->setUrlRequestInterceptor(new TRoomRequests(page));
    page->scripts().insert(NoPeerConnections());
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    QObject::connect(view_, &QWebEngineView::titleChanged, &context_, [this](const QString& title) {
      if (OnTitle) OnTitle(title);
    });
    QObject::connect(view_, &QWebEngineView::urlChanged, &context_, [this](const QUrl& url) {
      if (OnUrl) OnUrl(Shown(url));
    });
    QObject::connect(view_, &QWebEngineView::loadStarted, &context_, [this] {
      // The page's widget exists once a page loads: the user's clicks and keys are seen there.
      if (QWidget* input = view_->focusProxy()) input->installEventFilter(this);
      if (OnLoadStarted) OnLoadStarted();
    });
    QObject::connect(view_, &QWebEngineView::loadFinished, &context_, [this](bool) {
      if (OnLoadFinished) OnLoadFinished();
    });
  }

  QWidget* Widget() override { return view_; }
  // A local file is shown at its room's address: the page it stands for (a private copy's page)
  // decides the room, and the file is served there.
  void Load(const QUrl& url) override {
    QUrl address = url;
    if (url.isLocalFile()) {
      const QString file = url.toLocalFile();
      QString page = PageOf ? PageOf(file) : QString();
      if (page.isEmpty()) page = file;
      if (const auto room = preview::TRoom::OfPage(
              page, file, SiteRoots ? SiteRoots() : QStringList(), QDir::homePath())) {
        address = room->AddressOfPage(page);
        address.setQuery(url.query());
        address.setFragment(url.fragment());
        loaded_[Bare(address)] = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
      }
    }
    typed_ = address;
    view_->load(address);
  }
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
  QUrl Url() const override { return Shown(view_->url()); }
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

  // Whether a frame of the shown page may go to the address; a link out that the user clicked
  // opens in the user's browser.
  bool MayNavigate(const QUrl& url, QWebEnginePage::NavigationType type) {
    using P = QWebEnginePage;
    if (type == P::NavigationTypeTyped && url == typed_) return true;
    // The history holds only what was admitted: each entry in its own room.
    if (type == P::NavigationTypeBackForward || type == P::NavigationTypeReload) {
      const auto room = RoomFrom(url);
      return room && room->Admits(url);
    }
    if (const auto room = RoomFrom(view_->url()); room && room->Admits(url)) return true;
    if (type == P::NavigationTypeLinkClicked && ForTheUsersBrowser(url) && UserJustActed() &&
        OnOutsideLink)
      OnOutsideLink(url);
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::KeyPress:
      case QEvent::TouchEnd:
        userActed_.start();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static QUrl Bare(const QUrl& url) {
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
  }

  // A room's address as the program knows it: the file that was loaded, else the local file the
  // address stands for.
  QUrl Shown(const QUrl& url) const {
    if (url.scheme() != preview::kRoomScheme) return url;
    const auto loaded = loaded_.find(Bare(url));
    QUrl shown =
        loaded != loaded_.end() ? loaded->second : QUrl::fromLocalFile(preview::PathOf(url));
    shown.setQuery(url.query());
    shown.setFragment(url.fragment());
    return shown;
  }

  // A click or a key of the user on the page within the last moments: a link followed then is
  // the user's.
  bool UserJustActed() const { return userActed_.isValid() && userActed_.elapsed() < 2000; }

  QPointer<QWebEngineView> view_;
  QUrl typed_;
  std::map<QUrl, QUrl> loaded_;  // a room address and the file loaded there
  QElapsedTimer userActed_;
  QObject context_;  // the connections end with this object, before the parent frees the view
};

bool TRoomPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  // A frame sent to a local file gets the engine's error page: the file's request is refused.
  return view_.MayNavigate(url, type) || (!isMainFrame && url.isLocalFile());
}

QWebEnginePage* TRoomPage::createWindow(WebWindowType) {
  return new TWindowDoor(view_, profile(), this);
}

bool TWindowDoor::acceptNavigationRequest(const QUrl& url, NavigationType type, bool) {
  // A link to the room's own page opens in the view instead.
  if (view_.MayNavigate(url, type) && type == NavigationTypeLinkClicked) view_.Load(url);
  deleteLater();
  return false;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) IWebView* bp_new_web_view(QWidget* parent) {
  // What the engine asks of Qt Quick when it loads before the application object; the rooms'
  // scheme and the network doors the engine opens without a request (WebRTC's own sockets) are
  // settled before it starts.
  static const bool ready = [] {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
    QWebEngineUrlScheme scheme(preview::kRoomScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " --force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    return true;
  }();
  (void)ready;
  return new TWebView(parent);
}
