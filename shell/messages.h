#pragma once
// Texts that several of the main window's commands show.
#include <string>

#include "platform/files.h"
#include "platform/wintext.h"

inline std::string NoProjectText() { return "В настоящий момент вы работаете не с проектом!"_w; }
inline std::string SaveErrorText(const std::string& fileName) {
  return "Ошибка при сохранении файла "_w + files::ShownPathText(fileName);
}
inline std::string LoadErrorText(const std::string& fileName) {
  return "Ошибка при загрузке файла "_w + files::ShownPathText(fileName);
}
