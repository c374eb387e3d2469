/*
 * Turns a category index from 0 to 5 into a path through a fixed table whose order matters.
 */
#include "project/templatefolders.h"

#include <iterator>

#include "platform/files/files.h"

std::string GetTemplateCategoryDir(int index) {
  static const char* const kFolders[] = {"@Fav", "HTML", "Styles", "Scripts", "Other", "Binary"};
  if (index < 0 || index >= static_cast<int>(std::size(kFolders))) return "";
  return files::ProgramDir() + "template4\\" + kFolders[index];
}
