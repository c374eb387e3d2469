/*
 * Calls a file binary when its first 2048 bytes hold certain control codes; an unreadable file
 * counts as text.
 */
#include "platform/binaryfile.h"

#include <QFile>

#include "platform/files.h"

bool IsBinaryFile(std::string_view file) {
  QFile f;
  if (!files::OpenForReading(file, f)) return false;
  const QByteArray head = f.read(2048);
  // The last byte read is not tested, so a one-byte file counts as text.
  for (qsizetype i = 0; i + 1 < head.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(head[i]);
    if (c <= 8 || c == 11 || c == 12 || (c >= 14 && c <= 19)) return true;
  }
  return false;
}
