/*
 * Builds the two failure messages from a fixed phrase, the system temporary folder without its
 * trailing backslash, and the reason for the error code; both take the folder text from one helper
 * so it reads alike.
 */
#include "site/common/tempdownload.h"

#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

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
