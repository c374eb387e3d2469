/*
 * Chooses an icon for a tree item from its id list, attribute bits and path, and draws link arrows
 * itself. Icons of the shared kinds are made once and kept in shared_, with and without the arrow;
 * file icons are asked for anew on each call. PathIconIndex is separate and keeps its own
 * process-wide list of kinds.
 */
#include "controls/shellicons.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QStorageInfo>
#include <QStringList>

#include "controls/shellnamespace.h"

namespace {

// The icon with a link arrow in a white box over its lower left quarter, at the usual sizes.
QIcon WithLinkArrow(const QIcon& base) {
  QIcon linked;
  for (const int size : {16, 22, 32, 48}) {
    QPixmap pixmap = base.pixmap(size);
    if (pixmap.isNull()) continue;
    // Measured from the pixmap received, which can be smaller than the size asked for.
    const qreal box = pixmap.width() / 2.0;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel centres the one-pixel pen on whole pixels. At 32 pixels box is 16 and the
    // frame is 15 by 15, starting at 0.5, 16.5.
    const QRectF frame(0.5, pixmap.height() - box + 0.5, box - 1, box - 1);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(frame);
    QPainterPath arrow;
    arrow.moveTo(frame.left() + box * 0.25, frame.bottom() - box * 0.2);
    arrow.quadTo(frame.left() + box * 0.25, frame.top() + box * 0.3, frame.right() - box * 0.2,
                 frame.top() + box * 0.3);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
    // The curve ends at this point, and the two short strokes back from it form the arrowhead.
    const QPointF tip(frame.right() - box * 0.2, frame.top() + box * 0.3);
    painter.drawLine(tip, tip + QPointF(-box * 0.2, -box * 0.15));
    painter.drawLine(tip, tip + QPointF(-box * 0.2, box * 0.15));
    linked.addPixmap(pixmap);
  }
  return linked;
}

}  // namespace

QIcon TShellIcons::Shared(QFileIconProvider::IconType type, bool link) {
  QIcon& icon = shared_[{type, link}];
  // The inner call may insert a second entry while icon is still referenced. That works because a
  // std::map keeps its references valid on insertion; a container that moves its elements would
  // break it.
  if (icon.isNull()) icon = link ? WithLinkArrow(Shared(type, false)) : provider_.icon(type);
  return icon;
}

QIcon TShellIcons::For(std::string_view absolute, unsigned attributes, const std::string& path,
                       bool linkOverlay) {
  const bool link = linkOverlay && (attributes & shellns::kLink);
  // The order matters: an empty list is the desktop, an item outside the file system the computer,
  // and two items under the computer a volume. A volume also has the folder bit, so it must be
  // tested before folders.
  if (PidlCount(absolute) == 0) return Shared(QFileIconProvider::Desktop, false);
  if (!(attributes & shellns::kFileSystem)) return Shared(QFileIconProvider::Computer, false);
  if (PidlCount(absolute) == 2 && PidlItemEquals(0, absolute, shellns::ComputerList()))
    return Shared(QFileIconProvider::Drive, link);
  if (attributes & shellns::kFolder) return Shared(QFileIconProvider::Folder, link);
  const QIcon file = provider_.icon(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))));
  return link ? WithLinkArrow(file) : file;
}

int PathIconIndex(const std::string& nativePath) {
  // The kinds met so far, in the order of their first use.
  static QStringList kinds;
  const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(nativePath)));
  if (!info.exists()) return -1;
  const QString path = info.absoluteFilePath();
  // A folder that is the root of its own file system counts as a volume.
  const QString kind = !info.isDir() ? QMimeDatabase().mimeTypeForFile(info).name()
                       : QStorageInfo(path).rootPath() == path ? QStringLiteral("inode/mount-point")
                                                               : QStringLiteral("inode/directory");
  // Kinds are appended and not removed, so an index stays valid for the life of the process. A
  // folder, a text file and another folder met in that order give 0, 1 and 0.
  if (!kinds.contains(kind)) kinds.append(kind);
  return static_cast<int>(kinds.indexOf(kind));
}
