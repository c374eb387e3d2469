/*
 * Asks in a warning box whether to replace a file; any answer but Yes counts as no.
 */
#include "platform/overwritequestion.h"

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"

bool AskOverwriteFile(std::string_view winPath) {
  return desktop::MessageDlg(
             "Перезаписать существующий файл "_w + files::ShownPathText(winPath) + "?",
             desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) == desktop::mrYes;
}
