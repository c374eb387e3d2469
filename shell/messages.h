#pragma once
// Texts that several of the main window's commands show, and the boxes that show them.
#include <string>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

inline std::string NoProjectText() { return "В настоящий момент вы работаете не с проектом!"_w; }
// The cause is the reason of files::WriteFailureReason or the like.
inline std::string SaveErrorText(const std::string& fileName, const std::string& cause) {
  return "Ошибка при сохранении файла "_w + files::ShownPathText(fileName) + ": " + cause;
}
// A page's text could not be written to its private copy: beside the file, or in the folder of
// the user's data where the page's folder takes no new file.
inline std::string PageCopyErrorText(const std::string& fileName, const std::string& copy,
                                     const std::string& cause) {
  const std::string folder = ExtractFilePath(copy);
  return "Не удалось записать копию страницы "_w + files::ShownPathText(fileName) +
         (folder == ExtractFilePath(fileName)
              ? " в её папку: "_w
              : " в папку "_w + files::ShownPathText(folder) + ": ") +
         cause;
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
