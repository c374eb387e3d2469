/*
 * Keeps the cause of the last failed write for each thread and puts it into words for the user.
 * The Note functions set the errno value and the ready text together, so the two always describe
 * the same failure; LastWriteFailure prefers the text and words the number when there is none. As
 * the state is thread_local, a cause must be read on the thread that noted it.
 */
#include "platform/files/writefailure.h"

#include <cerrno>

#include "platform/text/wintext.h"

namespace files {
namespace {

thread_local int lastError = 0;
thread_local std::string lastRefusal;

}  // namespace

int LastWriteError() { return lastError; }

void NoteWriteError(int error) {
  lastError = error;
  // Without this the text of an earlier refusal would be shown for the new error.
  lastRefusal.clear();
}

void NoteWriteFailure(int error, const std::string& detail) {
  lastError = error;
  lastRefusal = WriteFailureReason(error) + detail;
}

void NoteWriteRefusal(const std::string& reason) {
  lastError = EINVAL;
  // An empty reason leaves LastWriteFailure to word EINVAL, which has no case of its own: "ошибка
  // системы 22" on Linux.
  lastRefusal = reason;
}

std::string WriteFailureReason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "на диске нет места"_w;
    case EROFS:
      return "диск только для чтения"_w;
    case EACCES:
    case EPERM:
      return "нет прав на запись"_w;
    case EISDIR:
      return "на этом месте папка"_w;
    case ENOENT:
    case ENOTDIR:
      return "папка не найдена"_w;
    case EEXIST:
      return "файл уже существует"_w;
    case ENODEV:
      return "это не обычный файл (канал или устройство)"_w;
    case EILSEQ:
      return "текст нельзя записать в кодировке файла"_w;
    case ENAMETOOLONG:
      return "слишком длинное имя"_w;
    case ELOOP:
      return "ссылка по пути ведёт сама на себя"_w;
    case EIO:
      return "ошибка ввода-вывода на диске"_w;
    case ENOTCONN:
    case ESTALE:
      return "диск недоступен"_w;
    case EBUSY:
      return "файл занят другой записью"_w;
    case EFBIG:
      return "файл слишком велик для диска"_w;
    default:
      return "ошибка системы "_w + std::to_string(error);
  }
}

std::string LastWriteFailure() {
  // Before anything is noted on the thread this gives "ошибка системы 0"; a LastWriteError of 0
  // tells that state apart.
  return lastRefusal.empty() ? WriteFailureReason(lastError) : lastRefusal;
}

}  // namespace files
