#pragma once
// Entries of the file dialogs' filters, in the dialogs' form "Name|*.a;*.b|".
#include <string>

// The entry of every file: "Все файлы|*.*|".
std::string AllFilesFilter();
