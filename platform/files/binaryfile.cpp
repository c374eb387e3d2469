/*
 * Judges from at most the first kBinaryCheckReach bytes whether a file is text. Data with a wide
 * byte-order mark goes to widetext, other data is scanned byte by byte; both IsBinaryFile forms
 * count such a mark as binary even when no control code follows.
 */
#include "platform/files/binaryfile.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/text/widetext.h"

std::size_t FirstBinaryByte(std::string_view data) {
  if (const widetext::Form form = widetext::FormOf(data); form != widetext::Form::None)
    return widetext::FirstNonTextUnit(data, form, kBinaryCheckReach);
  const std::string_view head = data.substr(0, kBinaryCheckReach);
  // The last byte of head is not looked at, so data of one byte gives npos.
  for (std::size_t i = 0; i + 1 < head.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(head[i]);
    if (c <= 8 || c == 11 || c == 12 || (c >= 14 && c <= 19)) return i;
  }
  return std::string_view::npos;
}

bool IsBinaryFile(std::string_view file) {
  QFile f;
  if (!files::OpenForReading(file, f)) return false;
  const QByteArray head = f.read(kBinaryCheckReach);
  const std::string_view bytes(head.constData(), static_cast<std::size_t>(head.size()));
  return widetext::FormOf(bytes) != widetext::Form::None ||
         FirstBinaryByte(bytes) != std::string_view::npos;
}

bool IsBinaryFile(const TOpenedFile& file) {
  char head[kBinaryCheckReach];
  ssize_t have = -1;
  do {
    // A closed file counts as 0 bytes, which ends the loop and gives false.
    have = file.IsOpen() ? pread(file.Fd(), head, sizeof head, 0) : 0;
  } while (have < 0 && errno == EINTR);
  if (have <= 0) return false;
  const std::string_view bytes(head, static_cast<std::size_t>(have));
  return widetext::FormOf(bytes) != widetext::Form::None ||
         FirstBinaryByte(bytes) != std::string_view::npos;
}
