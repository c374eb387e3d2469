// Reading files whole, and why a file could not be read.
#include <QFile>
#include <algorithm>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/filehead.h"
#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/shown/filesize.h"
#include "platform/text/wintext.h"

using fileio::BeyondSystemLength;
using fileio::OpenRegular;
using fileio::ReadAll;
using fileio::ReadUpTo;
using files::ToNative;

namespace {

// A descriptor of the regular file opened for reading, or -1 with the error.
int OpenReadable(std::string_view path, int& error) {
  if (path.empty()) {
    error = ENOENT;
    return -1;
  }
  return OpenRegular(files::ToNative(path), error);
}

bool Refused(int error, std::string* reason) {
  if (reason) *reason = files::ReadFailureReason(error);
  return false;
}

}  // namespace

bool files::OpenForReading(std::string_view path, QFile& file, std::string* reason) {
  int error = 0;
  const int fd = OpenReadable(path, error);
  if (fd < 0) return Refused(error, reason);
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  close(fd);
  return Refused(error, reason);
}

bool files::CanRead(std::string_view path, std::string* reason) {
  int error = 0;
  const int fd = OpenReadable(path, error);
  if (fd < 0) return Refused(error, reason);
  close(fd);
  return true;
}

std::string files::ReadFailureReason(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "файл не найден"_w;
    case EACCES:
    case EPERM:
      return "нет прав на чтение"_w;
    case EISDIR:
      return "это папка"_w;
    case ENODEV:
      return "это не обычный файл (канал или устройство)"_w;
    case ENAMETOOLONG:
      return "слишком длинное имя"_w;
    case ELOOP:
      return "ссылка по пути ведёт сама на себя"_w;
    case EIO:
      return "ошибка ввода-вывода на диске"_w;
    case ENOTCONN:
    case ESTALE:
      return "диск недоступен"_w;
    default:
      return "ошибка системы "_w + std::to_string(error);
  }
}

namespace {

// A regular file opened for reading with its size; -1 with errno for one that cannot be read.
int OpenToRead(std::string_view path, off_t& size) {
  if (BeyondSystemLength(path)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int error = 0;
  const int fd = OpenRegular(ToNative(path), error, &size);
  errno = error;
  return fd;
}

}  // namespace

bool ReadFileBytes(std::string_view path, std::string& out) {
  off_t size = 0;
  const int fd = OpenToRead(path, size);
  if (fd < 0) return false;
  std::string bytes;
  const bool ok = ReadAll(fd, size, bytes);
  close(fd);
  if (ok) out = std::move(bytes);
  return ok;
}

bool ReadFileHead(std::string_view path, std::size_t maxBytes, std::string& out, bool& cut) {
  off_t size = 0;
  const int fd = OpenToRead(path, size);
  if (fd < 0) return false;
  // One byte more than shown tells whether the file goes on.
  std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(size), maxBytes) + 1, '\0');
  const ssize_t got = ReadUpTo(fd, bytes.data(), bytes.size());
  close(fd);
  if (got < 0) return false;
  cut = static_cast<std::size_t>(got) > maxBytes;
  bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(got), maxBytes));
  out = std::move(bytes);
  return true;
}

std::string HeadShownText(double maxBytes) {
  return "показаны первые "_w + FormatSizeText(true, maxBytes) + "; файл длиннее"_w;
}

bool TFileBytes::Read(std::string_view path) {
  off_t size = 0;
  const int fd = OpenToRead(path, size);
  if (fd < 0) return false;
  // One byte more than the size, so that the end shows without another block; a file that grew
  // moves to a block twice as large.
  TMappedBlock block(static_cast<size_t>(size) + 1);
  size_t have = 0;
  bool ok = false;
  for (;;) {
    const ssize_t got = ReadUpTo(fd, block.Data() + have, block.Size() - have);
    if (got < 0) break;
    have += static_cast<size_t>(got);
    ok = have < block.Size();
    if (ok) break;
    TMappedBlock larger(2 * block.Size());
    std::memcpy(larger.Data(), block.Data(), have);
    block = std::move(larger);
  }
  close(fd);
  if (ok) {
    block_ = std::move(block);
    size_ = have;
  }
  return ok;
}
