#pragma once
// A link or a file of another owner that another put at the project file's name since the project
// read or wrote it.
#include <string>

class TProject;

// Where the link now standing at the project file's name leads and whose that file is, or whose
// file stands there, as words for a message ("ссылка на файл ... пользователя ...", "файл
// пользователя ..."); "" when the name holds what the project read or wrote there.
std::string StrangerAtProjectFile(const TProject& project);
