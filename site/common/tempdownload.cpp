#include "site/common/tempdownload.h"

#include "platform/files.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"

namespace {

std::string TempFolderText() {
  return files::ShownPathText(ExcludeTrailingBackslash(files::TempDir()));
}

}  // namespace

std::string TempFolderFailureText(int error) {
  return "Невозможно создать временную папку в "_w + TempFolderText() + ": " +
         files::WriteFailureReason(error);
}

std::string TempDownloadFailureText(const std::string& what, int error) {
  return "Невозможно сохранить загрузку "_w + what + " во временную папку "_w + TempFolderText() +
         ": " + files::WriteFailureReason(error);
}
