/*
 * Replaces the displayed text of the size and date columns and leaves the other columns and roles
 * to the proxied model. Values come from the file system model's own records, not from its text,
 * and are formatted as the program's text, then converted for Qt.
 */
#include "platform/desktop/shownfilecolumns.h"

#include <QFileSystemModel>

#include "platform/shown/filesize.h"
#include "platform/shown/plural.h"
#include "platform/shown/shownformats.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"

namespace {

constexpr int kSizeColumn = 1, kDateColumn = 3;

// "512 байт" below a kilobyte, else "44,8 КБ".
std::string SizeText(long long bytes) {
  return bytes < 1024 ? std::to_string(bytes) + " " + BytesWord(bytes)
                      : FormatSizeText(true, static_cast<double>(bytes));
}

}  // namespace

QVariant TShownFileColumns::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  // With a source that is not a QFileSystemModel the cast gives null, and the model acts as a
  // plain identity proxy. Folders and invalid dates also keep Qt's text.
  if (role != Qt::DisplayRole || !files ||
      (index.column() != kSizeColumn && index.column() != kDateColumn))
    return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  const QFileInfo info = files->fileInfo(source);
  if (index.column() == kSizeColumn)
    return info.isDir() ? QIdentityProxyModel::data(index, role)
                        : QVariant(wintext::ToQt(SizeText(info.size())));
  const QDateTime modified = files->lastModified(source);
  return modified.isValid() ? QVariant(wintext::ToQt(ShownDateTime(FromQDateTime(modified))))
                            : QIdentityProxyModel::data(index, role);
}
