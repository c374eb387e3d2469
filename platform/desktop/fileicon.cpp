/*
 * Turns a Windows-form path into a native one, then asks Qt's icon provider for a picture of 32 or
 * 16 pixels a side.
 */
#include "platform/desktop/fileicon.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>

#include "platform/files/files.h"

QIcon ExtractFileIcon(std::string_view file, bool large) {
  QFileInfo info(QString::fromStdString(files::ToNative(file)));
  if (!info.exists()) return QIcon();
  const int side = large ? 32 : 16;
  return QIcon(QFileIconProvider().icon(info).pixmap(side, side));
}
