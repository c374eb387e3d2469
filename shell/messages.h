#pragma once
// Texts that several of the main window's commands show, and the boxes that show them.
#include <string>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"

inline std::string NoProjectText() { return "В настоящий момент вы работаете не с проектом!"_w; }
// The cause is the reason of files::WriteFailureReason or the like.
inline std::string SaveErrorText(const std::string& fileName, const std::string& cause) {
  return "Ошибка при сохранении файла "_w + files::ShownPathText(fileName) + ": " + cause;
}
// A No on closing a page could not put its backup back: the page and the backup stay.
inline std::string RestoreErrorText(const std::string& fileName, const std::string& backup,
                                    const std::string& cause) {
  return "Не удалось вернуть файл "_w + files::ShownPathText(fileName) +
         " к прежнему виду из резервной копии "_w + files::ShownPathText(backup) + ": " + cause +
         ".\nСтраница остаётся открытой, резервная копия сохранена."_w;
}
// A page opened without its backup: a No on closing puts back the file as it was opened.
inline std::string BackupErrorText(const std::string& fileName, const std::string& backup,
                                   const std::string& cause) {
  return "Не удалось сделать резервную копию "_w + files::ShownPathText(backup) + " файла "_w +
         files::ShownPathText(fileName) + ": " + cause +
         ".\nОтвет «Нет» при закрытии страницы вернёт файл к виду, в котором он открыт."_w;
}
inline std::string LoadErrorText(const std::string& fileName) {
  return "Ошибка при загрузке файла "_w + files::ShownPathText(fileName);
}

inline void ShowError(const std::string& text) {
  desktop::MessageDlg(text, desktop::Icon::Error, desktop::mbOK);
}
inline void ShowInfo(const std::string& text) {
  desktop::MessageDlg(text, desktop::Icon::Information, desktop::mbOK);
}
