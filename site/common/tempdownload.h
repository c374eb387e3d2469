#pragma once
// Messages about a download kept in a private temporary folder: they name the folder the user
// knows (the system's temporary folder), not the private file in it, and the cause in words.
#include <string>

// "Невозможно создать временную папку в <folder>: <why>" for the errno value.
std::string TempFolderFailureText(int error);
// "Невозможно сохранить загрузку <what> во временную папку <folder>: <why>".
std::string TempDownloadFailureText(const std::string& what, int error);
