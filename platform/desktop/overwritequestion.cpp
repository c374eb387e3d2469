/*
 * Names the file by its shown path and counts every result other than Yes as a refusal to
 * overwrite.
 */
#include "platform/desktop/overwritequestion.h"

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

bool AskOverwriteFile(std::string_view winPath) {
  return desktop::MessageDlg(
             "Перезаписать существующий файл "_w + files::ShownPathText(winPath) + "?",
             desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) == desktop::mrYes;
}
