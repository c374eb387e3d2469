#pragma once
// The room of a previewed page: what it may load, navigate to and send to. Every request, every
// navigation of a frame and every file read is judged here and nowhere else.
//
// A page of a project lives in its site: every file beneath the project's roots. A page outside
// any project lives in its own folder; where that folder is anyone's (the home folder, "/", a
// folder above the home, or one every user may write, such as /tmp) the page gets only itself
// and the files it names in subfolders. No room gives a hidden name (one beginning with "."), a
// folder, a link or a name that leads above its root. Folders are held open and known by device
// and inode; a file is opened beneath its root's descriptor, never again by its whole name.
//
// A room's pages are shown under the room's own address, kRoomScheme://r<N>/<native path>, so that
// a page's relative addresses ("../фото/x.jpg") resolve as on the site and no other scheme is
// ever the page's. A page from the network lives in its origin (scheme, host and port).
#include <QString>
#include <QStringList>
#include <QUrl>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace preview {

inline constexpr const char* kRoomScheme = "bpx-site";

// A folder held open from the time the room was made.
struct THeldFolder {
  int Fd = -1;
  unsigned long long Device = 0, Inode = 0;
  QString Path;  // as it was when opened: the prefix of the addresses beneath it
};

class TRoom {
 public:
  TRoom() = default;
  TRoom(const TRoom&) = delete;
  TRoom& operator=(const TRoom&) = delete;
  ~TRoom();

  // The room of a local page, null when the page's folder cannot be opened. siteRoots are the
  // roots of the open project (none without); home is the user's home folder. shownFile is the
  // file the program shows for the page (a private copy of it, or the page itself), served at
  // the page's address. Rooms of the same folders are one room.
  static std::shared_ptr<TRoom> OfPage(const QString& page, const QString& shownFile,
                                       const QStringList& siteRoots, const QString& home);
  // The room of a page from the network.
  static std::shared_ptr<TRoom> OfOrigin(const QUrl& page);

  // The address of a local file in this room, and of a page given to OfPage.
  QUrl AddressOf(const QString& nativePath) const;
  QUrl AddressOfPage(const QString& page) const;
  // Whether the address is of a page the program showed in this room.
  bool Shows(const QUrl& address) const;
  // The file shown there for a page ("" for none).
  QString ShownFileAt(const QUrl& address) const;
  // Whether a request or a navigation to the address stays in the room.
  bool Admits(const QUrl& address) const;
  // The file at a room address opened for reading (a descriptor the caller closes), or -1 when
  // the room does not give it.
  int Open(const QUrl& address) const;

  QString Id() const { return id_; }

 private:
  int OpenPath(const QString& path) const;
  void NameFilesOf(int pageFd, const QUrl& pageAddress);

  QString id_, key_;
  QUrl origin_;  // of a network page
  std::vector<THeldFolder> roots_;
  bool namedOnly_ = false;  // an anyone's folder: the page and what it names in subfolders
  std::set<QString> named_;
  std::map<QString, QString> shown_;  // a page's path and the file shown for it
};

// The room an address of kRoomScheme belongs to; null when none.
std::shared_ptr<TRoom> RoomOf(const QUrl& address);
// The native path a room address stands for ("" for another address).
QString PathOf(const QUrl& address);

}  // namespace preview
