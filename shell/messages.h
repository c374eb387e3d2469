#pragma once
// Texts that several of the main window's commands show.
#include <string>

#include "platform/wintext.h"

inline std::string NoProjectText() { return "В настоящий момент вы работаете не с проектом!"_w; }
inline std::string SaveErrorText(const std::string& fileName) {
  return "Ошибка при сохранении файла "_w + fileName;
}
