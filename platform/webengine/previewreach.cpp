/*
 * Sorts previewed pages into rooms and settles what each room reaches: a local room its held
 * folders, a network room its origin. OfPage and OfOrigin find or make a room in one process-wide
 * registry, and RoomOf gets back to it from the host of an address. For a local room both Admits
 * and Open end in OpenPath, so a file is judged by the same walk that reads it. Folders are
 * compared by device and inode and files opened step by step from held descriptors, so a renamed
 * path does not change what a room holds.
 */
#include "platform/webengine/previewreach.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace preview {
namespace {

constexpr qint64 kNamesReadLimit = 8 << 20;  // a page's bytes searched for the files it names

// An invalid value equals nothing, not even another invalid one, so a failed stat cannot pass for
// a match. Mode is not compared, which lets OfPage build one with mode 0 just for Beneath.
struct TStat {
  unsigned long long Device = 0, Inode = 0;
  unsigned Mode = 0;
  bool Valid = false;
  bool operator==(const TStat& other) const {
    return Valid && other.Valid && Device == other.Device && Inode == other.Inode;
  }
};

TStat StatOf(int fd) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return {};
  return {st.st_dev, st.st_ino, st.st_mode, true};
}

TStat StatOfPath(const QString& path) {
  struct stat st {};
  if (stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, st.st_mode, true};
}

int OpenFolder(const QString& path) {
  return open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A folder that is anyone's: "/", the home folder, one above it, or one every user may write.
bool AnyonesFolder(const TStat& folder, const QString& home) {
  // A folder that cannot be examined counts as anyone's, so a failure narrows the reach. A mode
  // such as 1777 counts too.
  if (!folder.Valid || (folder.Mode & S_IWOTH)) return true;
  // For the home /home/user this compares /home/user, /home and /. An empty or relative home ends
  // the climb early, hence the separate test of "/" below.
  for (QString above = QDir::cleanPath(home);; above = QFileInfo(above).path()) {
    if (StatOfPath(above) == folder) return true;
    if (above == "/" || above.isEmpty() || above == ".") break;
  }
  return StatOfPath("/") == folder;
}

// Whether the folder lies beneath (or is) the root, climbing by ".." and comparing by device and
// inode.
bool Beneath(int folderFd, const TStat& root) {
  // The climb closes each descriptor as it goes, so it works on a duplicate and the caller keeps
  // its own.
  int fd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  for (int depth = 0; fd >= 0 && depth < 256; ++depth) {
    const TStat here = StatOf(fd);
    if (here == root) return close(fd), true;
    const int up = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    if (StatOf(up) == here) return close(up), false;  // "/" is its own parent
    fd = up;
  }
  if (fd >= 0) close(fd);
  return false;
}

// A regular file opened by its whole name without following a link at its end.
int OpenShown(const QString& file) {
  // O_NONBLOCK keeps the open from waiting on a pipe without a writer; the check for a regular
  // file then turns the pipe away.
  const int fd =
      open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0 && !S_ISREG(StatOf(fd).Mode)) return close(fd), -1;
  return fd;
}

QString Canonical(const QString& path) {
  const QString real = QFileInfo(path).canonicalFilePath();
  return QDir::cleanPath(real.isEmpty() ? QFileInfo(path).absoluteFilePath() : real);
}

QString RoomUrlPath(const QString& nativePath) {
  return nativePath.startsWith('/') ? nativePath : '/' + nativePath;
}

// A folder's path as the start of the paths beneath it.
QString FolderStart(const QString& folder) { return folder.endsWith('/') ? folder : folder + '/'; }

// Nothing is ever removed, so ids made from the size stay unique and a registered room keeps its
// descriptors open.
std::map<QString, std::shared_ptr<TRoom>>& Rooms() {
  static std::map<QString, std::shared_ptr<TRoom>> rooms;
  return rooms;
}

int DefaultPort(const QString& scheme) {
  return scheme == "https" || scheme == "wss" ? 443 : scheme == "http" || scheme == "ws" ? 80 : -1;
}

bool Secure(const QString& scheme) { return scheme == "https" || scheme == "wss"; }

}  // namespace

TRoom::~TRoom() {
  for (const THeldFolder& root : roots_) close(root.Fd);
}

// The page decides the room; shownFile is the file whose bytes stand for it. Null comes back only
// when the page's folder cannot be opened.
std::shared_ptr<TRoom> TRoom::OfPage(const QString& page, const QString& shownFile,
                                     const QStringList& siteRoots, const QString& home) {
  const QString pagePath = Canonical(page);
  const int folderFd = OpenFolder(QFileInfo(pagePath).path());
  if (folderFd < 0) return nullptr;
  std::vector<THeldFolder> roots;
  for (const QString& rootPath : siteRoots) {
    const int fd = OpenFolder(Canonical(rootPath));
    const TStat root = StatOf(fd);
    if (fd < 0 || AnyonesFolder(root, home)) {
      if (fd >= 0) close(fd);
      continue;
    }
    roots.push_back({fd, root.Device, root.Inode, Canonical(rootPath)});
  }
  // One root above the page is enough, and the room then takes all the accepted roots: a page
  // under the first may use files of the second.
  const bool inSite = std::any_of(roots.begin(), roots.end(), [&](const THeldFolder& root) {
    return Beneath(folderFd, {root.Device, root.Inode, 0, true});
  });
  bool namedOnly = false;
  if (inSite) {
    close(folderFd);
  } else {
    // Outside every root the room is the page's folder alone, and folderFd passes to the room
    // instead of being closed.
    for (const THeldFolder& root : roots) close(root.Fd);
    const TStat folder = StatOf(folderFd);
    namedOnly = AnyonesFolder(folder, home);
    roots = {{folderFd, folder.Device, folder.Inode, QFileInfo(pagePath).path()}};
  }
  // A page in an anyone's folder has its own path in the key and so a room to itself; other pages
  // with the same roots share one.
  QString key = namedOnly ? "named " + pagePath : "site";
  // Addresses beneath a room start with its roots' paths: the same folders shown under another
  // path (a bind mount) are a room of their own.
  for (const THeldFolder& root : roots)
    key += QString(" %1:%2 %3").arg(root.Device).arg(root.Inode).arg(root.Path);

  auto room = std::make_shared<TRoom>();
  room->roots_ = std::move(roots);
  room->namedOnly_ = namedOnly;
  for (const auto& [id, known] : Rooms())
    if (known->origin_.isEmpty() && known->key_ == key) {
      room = known;  // the new one closes its descriptors
      break;
    }
  if (room->id_.isEmpty()) {
    room->key_ = key;
    room->id_ = QString("r%1").arg(Rooms().size() + 1);
    Rooms()[room->id_] = room;
  }
  room->shown_[pagePath] = shownFile;
  // The names are gathered afresh at each load, as the file may have changed. The id must be set
  // by now, since the page's address is built from it.
  if (namedOnly) {
    const int fd = OpenShown(shownFile);
    room->named_.clear();
    room->NameFilesOf(fd, room->AddressOf(pagePath));
    if (fd >= 0) close(fd);
  }
  return room;
}

std::shared_ptr<TRoom> TRoom::OfOrigin(const QUrl& page) {
  const QUrl origin = page.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                    QUrl::RemoveUserInfo);
  for (const auto& [id, known] : Rooms())
    if (known->origin_ == origin) return known;
  auto room = std::make_shared<TRoom>();
  room->origin_ = origin;
  room->id_ = QString("r%1").arg(Rooms().size() + 1);
  Rooms()[room->id_] = room;
  return room;
}

QUrl TRoom::AddressOf(const QString& nativePath) const {
  QUrl address;
  address.setScheme(kRoomScheme);
  address.setHost(id_);
  address.setPath(RoomUrlPath(QDir::cleanPath(nativePath)));
  return address;
}

QUrl TRoom::AddressOfPage(const QString& page) const { return AddressOf(Canonical(page)); }

bool TRoom::Shows(const QUrl& address) const { return !ShownFileAt(address).isEmpty(); }

QString TRoom::ShownFileAt(const QUrl& address) const {
  const auto shown = address.host() == id_ ? shown_.find(PathOf(address)) : shown_.end();
  return shown == shown_.end() ? QString() : shown->second;
}

bool TRoom::Admits(const QUrl& address) const {
  const QString scheme = address.scheme();
  if (scheme == "about") return address.path() == "blank" || address.path() == "srcdoc";
  // A blob of the room's own making.
  if (scheme == "blob") {
    // The path of a blob address is itself an address, that of its maker, so the maker is what
    // gets judged.
    const QUrl maker(address.path());
    return origin_.isEmpty() ? maker.scheme() == kRoomScheme && maker.host() == id_ : Admits(maker);
  }
  if (!origin_.isEmpty()) {
    // An omitted port equals the default one, so an https page may use wss on 443. Other schemes
    // have no default port here and are refused.
    return address.host() == origin_.host() && Secure(scheme) == Secure(origin_.scheme()) &&
           DefaultPort(scheme) > 0 &&
           address.port(DefaultPort(scheme)) == origin_.port(DefaultPort(origin_.scheme()));
  }
  const int fd = Open(address);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// The caller owns the descriptor returned; -1 stands for every refusal, and an origin's room gives
// no files.
int TRoom::Open(const QUrl& address) const {
  if (!origin_.isEmpty() || address.scheme() != kRoomScheme || address.host() != id_) return -1;
  return OpenPath(PathOf(address));
}

int TRoom::OpenPath(const QString& path) const {
  // The shown file comes first, ahead of the rules on named files and hidden names; if it cannot
  // be opened, the ordinary walk is tried.
  if (auto shown = shown_.find(path); shown != shown_.end())
    if (const int fd = OpenShown(shown->second); fd >= 0) return fd;
  if (namedOnly_ && !named_.count(path)) return -1;
  for (const THeldFolder& root : roots_) {
    const QString start = FolderStart(root.Path);
    if (!path.startsWith(start)) continue;
    // With the root /site, the path /site/img/a.png gives "img", opened as a folder, then "a.png",
    // opened as the last name.
    const QStringList names = path.mid(start.size()).split('/');
    // Step by step beneath the root: no link, no hidden name, no ".." on the way.
    int fd = fcntl(root.Fd, F_DUPFD_CLOEXEC, 0);
    for (int i = 0; fd >= 0 && i < names.size(); ++i) {
      const QString& name = names[i];
      const bool last = i + 1 == names.size();
      int next = -1;
      // An empty or hidden name leaves next at -1, which ends the walk once the folder above is
      // closed.
      if (!name.isEmpty() && !name.startsWith('.'))
        next = openat(fd, QFile::encodeName(name).constData(),
                      O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY));
      close(fd);
      fd = next;
    }
    if (fd >= 0 && S_ISREG(StatOf(fd).Mode)) return fd;
    if (fd >= 0) close(fd);
  }
  return -1;
}

// The files a page lying in an anyone's folder names in its subfolders: the addresses of its
// attributes, of url() and of @import that lead below its folder.
void TRoom::NameFilesOf(int pageFd, const QUrl& pageAddress) {
  if (pageFd < 0) return;
  QByteArray bytes;
  char block[65536];
  // The limit is tested before each read, so the last block may run a little past it.
  for (ssize_t got;
       bytes.size() < kNamesReadLimit && (got = read(pageFd, block, sizeof block)) > 0;)
    bytes.append(block, got);
  static const QRegularExpression kNames(
      R"((?:\b(?:src|href|background|poster|data)\s*=\s*["']?|url\(\s*["']?|@import\s+["'])([^"'\s>)]+))",
      QRegularExpression::CaseInsensitiveOption);
  const QString start = FolderStart(PathOf(pageAddress.adjusted(QUrl::RemoveFilename)));
  for (auto match = kNames.globalMatch(QString::fromUtf8(bytes)); match.hasNext();) {
    const QUrl named = pageAddress.resolved(QUrl(match.next().captured(1)));
    if (named.scheme() != kRoomScheme || named.host() != id_) continue;
    const QString path = PathOf(named);
    // For /tmp/p.html, "img/a.png" is kept as /tmp/img/a.png, but "b.png" is not: no further slash
    // follows the folder's start.
    if (path.startsWith(start) && path.indexOf('/', start.size()) > 0) named_.insert(path);
  }
}

std::shared_ptr<TRoom> RoomOf(const QUrl& address) {
  if (address.scheme() != kRoomScheme) return nullptr;
  const auto room = Rooms().find(address.host());
  return room == Rooms().end() ? nullptr : room->second;
}

// Decoding comes before cleaning, so an encoded ".." is folded like a plain one and the result
// matches the keys of the shown and named files.
QString PathOf(const QUrl& address) {
  if (address.scheme() != kRoomScheme) return {};
  return QDir::cleanPath(address.path(QUrl::FullyDecoded));
}

}  // namespace preview
