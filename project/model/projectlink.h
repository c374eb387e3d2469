#pragma once
// A link that another put at the project file's name since the project read or wrote it.
#include <string>

class TProject;

// Where the link now standing at the project file's name leads and whose that file is, as words
// for a message ("ссылка на файл ... пользователя ..."); "" when the name holds no link, or the one
// the project was read through.
std::string NewLinkAtProjectFile(const TProject& project);
