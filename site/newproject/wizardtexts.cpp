/*
 * Asks the overwrite question and copies files, reporting a failed copy in a message box.
 */
#include "site/newproject/wizardtexts.h"

#include "platform/desktop.h"
#include "platform/files.h"

bool AskOverwrite() {
  return desktop::MessageDlg("Файл с указанным именем уже существует."_w + "\n" + "Перезаписать?"_w,
                             desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) ==
         desktop::mrYes;
}

bool CopyIntoRoot(const std::string& source, const std::string& target, bool overwrite) {
  // An existing target that may not be overwritten is left as it is and counts as success.
  if (!overwrite && FileExists(target)) return true;
  if (CopyFile(source, target, false)) return true;
  desktop::MessageDlg("Невозможно записать файл "_w + target, desktop::Icon::Error,
                      desktop::mbOK);
  return false;
}
