/*
 * Loads and saves pictures by path on top of the virtual stream methods, turning a path that
 * cannot be opened or written into a std::runtime_error.
 */
#include "images/picture/graphic.h"

#include <QBuffer>
#include <QFile>
#include <stdexcept>
#include <string_view>

#include "platform/files/files.h"

namespace pictures {

namespace {

std::string WindowsForm(const QString& path) {
  return files::FromNative(QFile::encodeName(path).toStdString());
}

}  // namespace

void TGraphic::LoadFromFile(const QString& path) {
  QFile file;
  if (!files::OpenForReading(WindowsForm(path), file))
    throw std::runtime_error("Cannot open file \"" + path.toStdString() + "\".");
  LoadFromStream(file);
}

void TGraphic::SaveToFile(const QString& path) {
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  // The picture is encoded in memory first, so an exception thrown while encoding leaves the
  // target file untouched.
  SaveToStream(bytes);
  const QByteArray& data = bytes.data();
  if (!WriteFileBytes(WindowsForm(path), std::string_view(data.constData(), size_t(data.size()))))
    throw std::runtime_error("Cannot write file \"" + path.toStdString() + "\".");
}

}  // namespace pictures
