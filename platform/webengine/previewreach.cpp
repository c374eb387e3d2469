#include "platform/webengine/previewreach.h"

#include <QDir>
#include <QFileInfo>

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

}  // namespace

bool MayRead(const QString& pageFolder, const QString& requested, const QString& home) {
  const QString folder = Where(pageFolder);
  const QString homeFolder = Where(home);
  if (folder == "/" || folder == homeFolder || !Below(homeFolder, folder).isEmpty()) return false;
  const QString target = Where(requested);
  const QString relative = Below(target, folder);
  if (relative.isEmpty() || HoldsHiddenName(relative) || QFileInfo(target).isDir()) return false;
  // The name as asked for counts too: a hidden name that leads to a plain file stays hidden.
  return !HoldsHiddenName(Below(QDir::cleanPath(requested), QDir::cleanPath(pageFolder)));
}

}  // namespace preview
