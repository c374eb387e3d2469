#include "platform/webengine/previewreach.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace preview {
namespace {

// Where a path lies on disk, links and ".." resolved as far as it exists.
QString Where(const QString& path) {
  const QFileInfo file(path);
  const QString real = file.canonicalFilePath();
  return real.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : real;
}

bool HoldsHiddenName(const QString& relative) {
  for (const QString& name : relative.split('/', Qt::SkipEmptyParts))
    if (name.startsWith('.')) return true;
  return false;
}

// The part of path below folder ("" when it lies elsewhere or is the folder itself).
QString Below(const QString& path, const QString& folder) {
  const QString start = folder.endsWith('/') ? folder : folder + '/';
  return path.startsWith(start) ? path.mid(start.size()) : QString();
}

// The folder is the home folder, "/" or a folder above the home, by its device and inode: also
// where a bind mount, a link or another spelling shows it under another path.
bool HomeOrAbove(const QString& folder, const QString& home) {
  struct stat page {};
  if (stat(QFile::encodeName(folder).constData(), &page) != 0) return true;
  for (QString above = Where(home);; above = QFileInfo(above).path()) {
    struct stat info {};
    if (stat(QFile::encodeName(above).constData(), &info) == 0 && info.st_dev == page.st_dev &&
        info.st_ino == page.st_ino)
      return true;
    if (above == "/" || above.isEmpty()) return false;
  }
}

}  // namespace

bool MayRead(const QString& pageFolder, const QString& requested, const QString& home) {
  const QString folder = Where(pageFolder);
  if (HomeOrAbove(folder, home)) return false;
  const QString target = Where(requested);
  const QString relative = Below(target, folder);
  if (relative.isEmpty() || HoldsHiddenName(relative) || QFileInfo(target).isDir()) return false;
  // The name as asked for counts too: a hidden name that leads to a plain file stays hidden.
  return !HoldsHiddenName(Below(QDir::cleanPath(requested), QDir::cleanPath(pageFolder)));
}

}  // namespace preview
