#pragma once
// The question asked before an existing file is replaced by one the user did not name as such.
#include <string_view>

// "Перезаписать существующий файл …?" with Yes and No; true on Yes.
bool AskOverwriteFile(std::string_view winPath);
