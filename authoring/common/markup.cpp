/*
 * Produces markup text: percent-encoded file URLs and attribute values, where only double quotes
 * change, so entities already present stay intact.
 */
#include "authoring/common/markup.h"

#include <QString>
#include <QUrl>

#include "platform/files/files.h"

std::string FileUrl(std::string_view path) {
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(files::ToNative(path)));
  return url.toString(QUrl::FullyEncoded).toStdString();
}

std::string AttrText(std::string_view value) {
  std::string text;
  for (char c : value) {
    if (c == '"')
      text += "&quot;";
    else
      text += c;
  }
  return text;
}
