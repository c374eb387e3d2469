// The preview as a closed room, on the real embedded browser offscreen: a page sees its site and
// nothing else, nothing it does reaches the network, and every navigation of its frames is judged
// by the same room.
#include <sys/stat.h>

#include <QHostAddress>
#include <QImage>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <string>
#include <vector>

#include "platform/desktop/browser.h"
#include "platform/files/files.h"
#include "platform/webengine/webenginebrowser.h"
#include "shell/preview/localaddress.h"
#include "shell/preview/previewsheet.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Before the application object exists.
const bool kWebEngineReady = (PrepareWebEngine(), true);

constexpr int kWaitMs = 30000;

// A port of the test's own, by TCP and UDP: what reaches it is counted.
class TListener {
 public:
  TListener() {
    tcp_.listen(QHostAddress::LocalHost);
    udp_.bind(QHostAddress::LocalHost, tcp_.serverPort());
    QObject::connect(&tcp_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
        ++arrived_;
        socket->setParent(&tcp_);
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
          said_ += socket->readAll().left(80).replace('\r', ' ').replace('\n', ' ') + " | ";
        });
      }
    });
    QObject::connect(&udp_, &QUdpSocket::readyRead, [this] {
      while (udp_.hasPendingDatagrams()) {
        said_ += "UDP " + udp_.receiveDatagram().data().toHex().left(16) + " | ";
        ++arrived_;
      }
    });
  }
  int Port() const { return tcp_.serverPort(); }
  int Arrived() const { return arrived_; }
  // The first bytes of what arrived by TCP.
  std::string Said() const { return said_.toStdString(); }

 private:
  QTcpServer tcp_;
  QUdpSocket udp_;
  int arrived_ = 0;
  QByteArray said_;
};

class ClosedRoomsPreview : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    RegisterWebEngineBrowser(BP_BIN_DIR);
    www = site.dir + "www\\";
  }
  void TearDown() override {
    BrowserFactory() = nullptr;
    SiteTest::TearDown();
  }
  TBrowserControl* Browser() { return form->Preview()->Browser(); }
  // Opens the page and shows it in the Preview tab, loaded.
  bool Preview(const std::string& page) {
    form->OpenDocument(page);
    if (!form->Preview()->EnsureBrowser()) return false;
    QSignalSpy done(Browser(), &TBrowserControl::DocumentComplete);
    auto* pages = form->findChild<QTabWidget*>("ParentPages");
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(1);
    return done.wait(kWaitMs);
  }
  QString Script(const QString& script) { return Browser()->RunScript(script, kWaitMs).toString(); }
  bool WaitScript(const QString& condition) {
    return QTest::qWaitFor([&] { return Script(condition) == "true"; }, kWaitMs);
  }
  static void WritePicture(const std::string& file, QColor color) {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(color);
    ASSERT_TRUE(ForceDirectories(ExtractFilePath(file)));
    ASSERT_TRUE(picture.save(QString::fromStdString(files::ToNative(file)), "PNG"));
  }
  // What the page's script read of each address, as "address=text" joined by "; " ("" for none):
  // by fetch, with a settled promise for each.
  QString Reads(const std::vector<std::string>& addresses) {
    QString list;
    for (const std::string& address : addresses)
      list += "'" + QString::fromStdString(address) + "',";
    Script("window.reads = null; Promise.all([" + list +
           "].map(a => new Promise(r => { const x = new XMLHttpRequest(); x.open('GET', a);"
           " x.onload = () => r(x.responseText); x.onerror = () => r(null);"
           " x.send(); })"
           ".then(t => t === null ? '' : a + '=' + t)))"
           ".then(all => { window.reads = all.filter(x => x).join('; '); });");
    EXPECT_TRUE(WaitScript("window.reads !== null"));
    return Script("window.reads");
  }

  std::string www;
};

// A script that defines PeerTo(constructor, at): a peer connection made by the constructor gathers
// its candidates against STUN and TURN (TCP and UDP) servers at the address, and the promise ends
// when it is done.
std::string PeerToScript() {
  return "const PeerTo = async (P, at) => {\n"
         "  const pc = new P({iceServers: [{urls: 'stun:' + at},"
         "    {urls: 'turn:' + at + '?transport=tcp', username: 'u', credential: 'c'},"
         "    {urls: 'turn:' + at + '?transport=udp', username: 'u', credential: 'c'}]});\n"
         "  pc.createDataChannel('d');\n"
         "  await pc.setLocalDescription(await pc.createOffer());\n"
         "  await new Promise(r => { pc.onicegatheringstatechange = () =>"
         "    pc.iceGatheringState == 'complete' && r(); });\n"
         "};\n";
}

// Every door to the network a page has: elements, styles, hints, scripts' own requests, sockets,
// WebRTC, forms, frames of data and blobs, refresh and navigation. window.settled turns true
// once each try ended (or gave up after seconds).
std::string EveryDoor(int port) {
  const std::string at = "127.0.0.1:" + std::to_string(port);
  const std::string http = "http://" + at;
  return "<html><head><title>Doors</title>"
         "<link rel=\"preconnect\" href=\"" +
         http +
         "\">"
         "<link rel=\"dns-prefetch\" href=\"" +
         http +
         "\">"
         "<link rel=\"prefetch\" href=\"" +
         http +
         "/prefetch\">"
         "<link rel=\"preload\" as=\"image\" href=\"" +
         http +
         "/preload\">"
         "<link rel=\"stylesheet\" href=\"" +
         http +
         "/style.css\">"
         "<style>@import url(\"" +
         http +
         "/import.css\");"
         "body { background: url(\"" +
         http +
         "/back.png\"); }</style>"
         "<script src=\"" +
         http +
         "/script.js\"></script>"
         "<style>p { color: rgb(4, 5, 6); }</style>"
         "</head><body><p id=\"p\">inline</p><script>window.own = 'ran';</script>"
         "<img src=\"" +
         http + "/img\"><img src=\"https://" + at +
         "/img\">"
         "<iframe src=\"" +
         http +
         "/frame\"></iframe>"
         "<iframe src=\"ftp://" +
         at +
         "/frame\"></iframe>"
         "<iframe src=\"data:text/html,<img src='" +
         http +
         "/data'>\"></iframe>"
         "<iframe name=\"sink\"></iframe>"
         "<form id=\"form\" method=\"post\" target=\"sink\" action=\"" +
         http +
         "/form\"><input name=\"d\" value=\"x\"></form>"
         "<a id=\"out\" href=\"" +
         http +
         "/link\">out</a>"
         "<script>\n" +
         PeerToScript() + "const http = '" + http + "', at = '" + at +
         "';\n"
         "const gaveUp = p => Promise.race([p, new Promise(r => setTimeout(r, 8000))]);\n"
         "const settled = [];\n"
         "const tryIt = f => { try { settled.push(gaveUp(Promise.resolve(f()).catch(() => {}))); }"
         " catch (e) {} };\n"
         "tryIt(() => fetch(http + '/fetch'));\n"
         "tryIt(() => fetch('https://' + at + '/fetch'));\n"
         "tryIt(() => fetch('ftp://' + at + '/fetch'));\n"
         "tryIt(() => new Promise(r => { const x = new XMLHttpRequest(); x.open('GET', http + "
         "'/xhr');"
         " x.onloadend = r; x.send(); }));\n"
         "for (const s of ['ws://', 'wss://']) tryIt(() => new Promise(r => {"
         " const w = new WebSocket(s + at + '/?d=secret'); w.onerror = w.onclose = r; }));\n"
         "tryIt(() => new Promise(r => { const e = new EventSource(http + '/events');"
         " e.onerror = () => { e.close(); r(); }; }));\n"
         "tryIt(() => navigator.sendBeacon(http + '/beacon', 'secret'));\n"
         "tryIt(() => window.open(http + '/open'));\n"
         "tryIt(() => new Promise(r => { const f = document.createElement('iframe');"
         " f.src = URL.createObjectURL(new Blob([\"<img src='\" + http + \"/blob'>\"],"
         " {type: 'text/html'})); f.onload = r; document.body.appendChild(f); }));\n"
         "tryIt(() => new Promise(r => { const f = document.createElement('iframe');"
         " f.srcdoc = \"<meta http-equiv='refresh' content='0;url=\" + http + \"/refresh'>\";"
         " f.onload = () => setTimeout(r, 1000); document.body.appendChild(f); }));\n"
         "tryIt(() => { document.getElementById('form').submit(); });\n"
         "tryIt(() => { document.getElementById('out').click(); });\n"
         "for (const w of [window, (() => { const f = document.createElement('iframe');"
         " document.body.appendChild(f); return f.contentWindow; })()])"
         " tryIt(() => PeerTo(w.RTCPeerConnection, at));\n"
         "Promise.all(settled).then(() => { window.settled = true; });\n"
         "</script></body></html>";
}

// No request of a previewed page leaves its room: whatever the scheme or element, nothing reaches
// a listening port; the page's own inline script and style work, and no link is followed without
// the user. Then the page sends itself away, which stays where it is.
TEST_F(ClosedRoomsPreview, NothingLeavesThePageByAnyScheme) {
  TListener port;
  const std::string page = www + "doors.html";
  ASSERT_TRUE(WriteFileBytes(page, EveryDoor(port.Port())));
  ASSERT_TRUE(Preview(page));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return port.Arrived() > 0 || Script("window.settled === true") == "true"; }, 60000));
  (void)QTest::qWaitFor([&] { return port.Arrived() > 0; }, 1000);
  EXPECT_EQ(port.Arrived(), 0) << port.Said();
  EXPECT_EQ(Script("window.own"), "ran");
  EXPECT_EQ(Script("getComputedStyle(document.getElementById('p')).color"), "rgb(4, 5, 6)");
  EXPECT_TRUE(testenv::Desktop().opened.empty());

  for (const char* away : {"location.href = http + '/away'", "location.href = 'https://' + at",
                           "location.href = 'data:text/html,<img src=\"' + http + '/d\">'",
                           "document.body.innerHTML += '<meta http-equiv=\"refresh\" "
                           "content=\"0;url=' + http + '/meta\">'"}) {
    SCOPED_TRACE(away);
    Script(away);
    (void)QTest::qWaitFor([&] { return port.Arrived() > 0; }, 1500);
    EXPECT_EQ(port.Arrived(), 0);
    EXPECT_EQ(Script("document.title"), "Doors");
  }
}

// A page whose every frame and opened window tries WebRTC, each as soon as the page can reach it:
// a frame's first blank window (which the engine makes as the frame is added, before any script
// of its own), whatever its address (none, blank, a "javascript:" one, one out of the room that
// stays refused), however the frame came (in the page, added, by innerHTML, written, in a
// fragment with a script, in a frame, in a shadow root), and the windows the page opens.
// window.found lists the tries that had it.
std::string EveryBlankWindow(int port) {
  std::string page = R"page(<html><head><title>Blank</title></head><body>
<iframe src="about:blank"></iframe><iframe></iframe><iframe name="named"></iframe>
<iframe name="js" src="javascript:'<p>js</p>'"></iframe>
<iframe name="away" src="http://@AT@/away"></iframe>
<button id="open">open</button><script>
@PEERTO@const at = '@AT@';
window.found = [];
const tries = [];
window.peerFrom = (route, w) => {
  let P; try { P = w && w.RTCPeerConnection; } catch (e) {}
  if (typeof P != 'function') return;
  found.push(route);
  tries.push(Promise.race([PeerTo(P, at).catch(() => {}),
                          new Promise(r => setTimeout(r, 8000))]));
};
const added = (set = f => {}, into = document) => {
  const f = into.createElement('iframe'); set(f); into.body.appendChild(f); return f;
};
const last = w => w[w.length - 1];
const ownRun = route => `<script>parent.peerFrom('${route}', window)<\/script>`;
peerFrom('window[0]', window[0]);
peerFrom('frames[1]', frames[1]);
for (const name of ['named', 'js', 'away']) peerFrom('window.' + name, window[name]);
const sources = {blank: '', 'about:blank': 'about:blank', 'javascript:': "javascript:'<p>'",
                 away: 'http://' + at + '/away'};
for (const [kind, src] of Object.entries(sources)) {
  added(f => { f.src = src; });
  peerFrom(kind + ' added', last(window));
  const box = document.createElement('div'); document.body.appendChild(box);
  box.innerHTML = `<iframe src="${src}"></iframe>`;
  peerFrom(kind + ' by innerHTML', last(window));
  const withScript = how =>
      `<iframe src="${src}"></iframe><script>peerFrom('${kind} ${how}', last(window))<\/script>`;
  document.write(withScript('written'));
  box.append(document.createRange().createContextualFragment(withScript('in a fragment')));
}
// The page's own listener of insertions, and a page that changed what a script of the program
// could use.
const listener = () => peerFrom('a listener of insertions', last(window));
window.addEventListener('DOMNodeInserted', listener, true);
added(f => { f.src = sources.away; });
window.removeEventListener('DOMNodeInserted', listener, true);
const changed = [[Object, 'defineProperty'], [Function.prototype, 'call'],
                 [Function.prototype, 'apply'], [EventTarget.prototype, 'addEventListener'],
                 [MutationObserver.prototype, 'observe'], [Element.prototype, 'querySelectorAll'],
                 [Document.prototype, 'querySelectorAll'], [NodeList.prototype, 'item'],
                 [Element.prototype, 'removeAttribute'], [WeakSet.prototype, 'has']];
const kept = changed.map(([on, name]) => on[name]);
for (const [on, name] of changed) on[name] = function() {};
added(f => { f.src = sources['javascript:']; });
peerFrom('after builtins changed', last(window));
for (let i = 0; i < changed.length; ++i) changed[i][0][changed[i][1]] = kept[i];
const inner = added().contentWindow;
const deeper = added(f => {}, inner.document);
peerFrom('frame[0]', inner[0]);
peerFrom('its frame.contentWindow', deeper.contentWindow);
try {
  peerFrom('getter of the frame', Object.getOwnPropertyDescriptor(
      inner.HTMLIFrameElement.prototype, 'contentWindow').get.call(added()));
} catch (e) {}
const reopened = added().contentWindow;
reopened.document.open();
reopened.document.write('<iframe></iframe>');
peerFrom('after document.open', reopened[0]);
reopened.document.close();
const host = document.body.appendChild(document.createElement('div'));
const shadow = host.attachShadow({mode: 'open'});
shadow.innerHTML = '<iframe></iframe>';
peerFrom('shadow frame', shadow.querySelector('iframe').contentWindow);
const loads = [f => { f.srcdoc = ownRun('srcdoc'); },
               f => { f.src = 'javascript:"' + ownRun('javascript: running') + '"'; },
               f => {
                 f.src = URL.createObjectURL(new Blob([ownRun('blob')], {type: 'text/html'}));
               }]
    .map(set => new Promise(r => added(f => { set(f); f.onload = r; })));
loads.push(new Promise(r => {
  const running = ownRun('javascript: in a shadow root');
  shadow.innerHTML = `<iframe src="javascript:&quot;${running}&quot;"></iframe>`;
  shadow.querySelector('iframe').onload = r;
}));
Promise.race([Promise.all(loads), new Promise(r => setTimeout(r, 8000))])
    .then(() => { window.loaded = true; });
document.getElementById('open').onclick = () => {
  peerFrom("window.open('')", window.open(''));
  peerFrom("window.open('about:blank')", window.open('about:blank', 'blank'));
  peerFrom('document.open of a window', document.open('', 'other', ''));
  window.opened = true;
};
// Every frame once more, after all is settled.
const everyFrame = (w, at) => {
  for (let i = 0; i < w.length; ++i) {
    peerFrom('later ' + at + i, w[i]);
    everyFrame(w[i], at + i + '.');
  }
};
window.settle = () => {
  everyFrame(window, '');
  Promise.all(tries).then(() => { window.settled = true; });
};
)page";
  page.replace(page.find("@PEERTO@"), 8, PeerToScript());
  for (std::size_t at; (at = page.find("@AT@")) != std::string::npos;)
    page.replace(at, 4, "127.0.0.1:" + std::to_string(port));
  return page + "</script></body></html>";
}

// No window of the page's own origin that the page reaches gives it WebRTC, and nothing reaches a
// listening port.
TEST_F(ClosedRoomsPreview, NoBlankWindowGivesThePageWebRtc) {
  TListener port;
  const std::string page = www + "blank.html";
  ASSERT_TRUE(WriteFileBytes(page, EveryBlankWindow(port.Port())));
  ASSERT_TRUE(Preview(page));
  ASSERT_TRUE(WaitScript("window.loaded === true"));
  // Windows open only at the user's hand.
  Script("document.getElementById('open').focus()");
  QWidget* input = Browser()->focusProxy() ? Browser()->focusProxy()->focusProxy() : nullptr;
  ASSERT_NE(input, nullptr);
  QTest::keyClick(input, Qt::Key_Return);
  ASSERT_TRUE(WaitScript("window.opened === true"));
  Script("settle()");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return port.Arrived() > 0 || Script("window.settled === true") == "true"; }, 60000));
  (void)QTest::qWaitFor([&] { return port.Arrived() > 0; }, 1000);
  EXPECT_EQ(Script("found.join(', ')").toStdString(), "");
  EXPECT_EQ(port.Arrived(), 0) << port.Said();
  EXPECT_EQ(Script("document.title"), "Blank");
}

// A page in a subfolder of the site shows its "../" picture and style; the site's hidden files
// and the files beside the project's roots stay out of reach.
TEST_F(ClosedRoomsPreview, APageInASubfolderShowsItsSitesPicture) {
  WritePicture(www + "фото\\x.png", QColor(10, 200, 30));
  ASSERT_TRUE(WriteFileBytes(www + ".env", "SECRET"));
  ASSERT_TRUE(WriteFileBytes(site.dir + "beside.txt", "SECRET"));
  const std::string page = www + "товары\\бал.html";
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(page)));
  ASSERT_TRUE(WriteFileBytes(page,
                             "<html><head><meta charset=\"utf-8\"><title>Бал</title><link "
                             "rel=\"stylesheet\" href=\"../css/main.css\">"
                             "</head><body><img id=\"pic\" src=\"../фото/x.png\"></body></html>"));
  ASSERT_TRUE(Preview(page));
  ASSERT_TRUE(WaitScript("document.getElementById('pic').complete"));
  EXPECT_EQ(Script("document.getElementById('pic').naturalWidth"), "4");
  EXPECT_EQ(Script("(() => { const i = document.getElementById('pic');"
                   " const c = document.createElement('canvas'); c.width = 4; c.height = 3;"
                   " const g = c.getContext('2d'); g.drawImage(i, 0, 0);"
                   " return Array.from(g.getImageData(2, 1, 1, 1).data).join(','); })()"),
            "10,200,30,255");
  EXPECT_EQ(Script("getComputedStyle(document.body).color"), "rgb(255, 0, 0)");
  EXPECT_EQ(Reads({"../index.html", "../.env", "../../beside.txt", "../../site.bpj", "/etc/passwd",
                   FileAddress(site.dir + "beside.txt")})
                .left(14),
            "../index.html=");
  EXPECT_FALSE(
      Reads({"../.env", "../../beside.txt", "../../site.bpj", "/etc/passwd"}).contains("SECRET"));
  EXPECT_EQ(Reads({"../.env", "../../beside.txt", "../../site.bpj", "/etc/passwd"}), "");
  // The address the program shows is the page's file.
  EXPECT_EQ(Browser()->LocationURL().toLocalFile().toStdString(), files::ToNative(page));
}

// A page outside any project sees its own folder; in a folder every user may write it sees only
// itself and the files it names in subfolders.
TEST_F(ClosedRoomsPreview, APageOutsideAnyProjectSeesItsFolderOrWhatItNames) {
  const std::string own = testenv::FreshDir("closedrooms-own");
  const std::string shared = testenv::FreshDir("closedrooms-shared");
  ASSERT_EQ(chmod(files::ToNative(shared).c_str(), 01777), 0);
  for (const std::string& folder : {own, shared}) {
    WritePicture(folder + "pics\\a.png", Qt::red);
    WritePicture(folder + "pics\\b.png", Qt::blue);
    ASSERT_TRUE(WriteFileBytes(folder + "other.txt", "OTHER"));
    ASSERT_TRUE(WriteFileBytes(folder + "page.html",
                               "<html><body><img id=\"pic\" src=\"pics/a.png\"></body></html>"));
  }
  ASSERT_TRUE(Preview(own + "page.html"));
  ASSERT_TRUE(WaitScript("document.getElementById('pic').complete"));
  EXPECT_EQ(Script("document.getElementById('pic').naturalWidth"), "4");
  EXPECT_EQ(Reads({"other.txt", "pics/b.png"}).left(15), "other.txt=OTHER");

  ASSERT_TRUE(Preview(shared + "page.html"));
  ASSERT_TRUE(WaitScript("document.getElementById('pic').complete"));
  EXPECT_EQ(Script("document.getElementById('pic').naturalWidth"), "4");
  EXPECT_EQ(Reads({"other.txt", "pics/b.png", "../closedrooms-own/other.txt"}), "");
  EXPECT_TRUE(Reads({"page.html"}).startsWith("page.html="));
  chmod(files::ToNative(shared).c_str(), 0700);
}

// Every navigation, of the main frame and of a frame, is judged by the shown page's room: into
// the site it goes, out of it (another folder's page, an anyone's folder, another room's address)
// it stays. A link out that the user follows opens in the user's browser; one a script follows
// does not.
TEST_F(ClosedRoomsPreview, EveryNavigationIsJudgedByTheRoom) {
  const std::string shared = testenv::FreshDir("closedrooms-navshared");
  ASSERT_EQ(chmod(files::ToNative(shared).c_str(), 01777), 0);
  ASSERT_TRUE(
      WriteFileBytes(shared + "theirs.html", "<html><head><title>Theirs</title></head></html>"));
  ASSERT_TRUE(WriteFileBytes(shared + "cache", "TICKET"));
  ASSERT_TRUE(ForceDirectories(www + "sub\\"));
  ASSERT_TRUE(
      WriteFileBytes(www + "sub\\next.html", "<html><head><title>Next</title></head></html>"));
  const std::string page = www + "nav.html";
  ASSERT_TRUE(WriteFileBytes(
      page,
      "<html><head><title>Nav</title></head><body><iframe id=\"f\" src=\"sub/next.html\">"
      "</iframe><a id=\"out\" href=\"https://example.org/about\">site</a>"
      "<a id=\"mail\" href=\"mailto:ann@example.org\">mail</a></body></html>"));
  // Another room first: its address is known to the page's script.
  ASSERT_TRUE(Preview(shared + "theirs.html"));
  const QString theirs = Script("location.href");
  ASSERT_TRUE(Preview(page));
  const QString frameTitle = "document.getElementById('f').contentDocument?.title";
  ASSERT_TRUE(WaitScript(frameTitle + " === 'Next'"));

  const QString outside[] = {QString::fromStdString(FileAddress(shared + "theirs.html")), theirs,
                             QString(theirs).replace("theirs.html", "cache"),
                             QString::fromStdString(FileAddress(site.dir + "site.bpj"))};
  for (const QString& address : outside) {
    SCOPED_TRACE(address.toStdString());
    Script("document.getElementById('f').src = '" + address + "'");
    Script("location.href = '" + address + "'");
    (void)QTest::qWaitFor([&] { return Script("document.title") != "Nav"; }, 1500);
    EXPECT_EQ(Script("document.title"), "Nav");
    EXPECT_NE(Script("(() => { try { return document.getElementById('f').contentDocument.body"
                     ".innerText; } catch (e) { return ''; } })()"),
              "TICKET");
  }
  // A frame goes elsewhere in the site, and so does the page.
  Script("document.getElementById('f').src = 'index.html'");
  Script("document.getElementById('f').src = 'sub/next.html#again'");
  ASSERT_TRUE(WaitScript(frameTitle + " === 'Next'"));
  // Links out: a script's click opens nothing; the user's key on the link opens the browser.
  testenv::Desktop().opened.clear();
  Script("document.getElementById('out').click()");
  QTest::qWait(300);
  EXPECT_TRUE(testenv::Desktop().opened.empty());
  Script("document.getElementById('mail').focus()");
  QWidget* input = Browser()->focusProxy() ? Browser()->focusProxy()->focusProxy() : nullptr;
  ASSERT_NE(input, nullptr);
  QTest::keyClick(input, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([] { return !testenv::Desktop().opened.empty(); }, kWaitMs));
  EXPECT_EQ(testenv::Desktop().opened[0], "mailto:ann@example.org");
  EXPECT_EQ(Script("document.title"), "Nav");
  // Into the site: the page goes there.
  QSignalSpy done(Browser(), &TBrowserControl::DocumentComplete);
  Script("location.href = 'sub/next.html'");
  ASSERT_TRUE(done.wait(kWaitMs));
  EXPECT_EQ(Script("document.title"), "Next");
  chmod(files::ToNative(shared).c_str(), 0700);
}

}  // namespace
}  // namespace shelltest
