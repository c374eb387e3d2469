#pragma once
// Texts and lists the new project wizard and the root dialog share.
#include <string>

#include "platform/wintext.h"

// Captions of the Next button.
inline const std::string kNextCaption = "&Далее >"_w;
inline const std::string kFinishCaption = "&Готово"_w;

inline constexpr const char* kLanguages[] = {"English", "French",  "German",
                                             "Italian", "Russian", "Spanish"};
inline constexpr int kRussian = 4;
inline constexpr const char* kCharsets[] = {
    "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-4",   "ISO-8859-5", "Windows-1250", "Windows-1251",
    "Windows-1252", "Windows-1257", "KOI8-R",       "KOI8-U",     "UTF-8"};
// The type combo's items and the root types they stand for.
inline constexpr const char* kRootTypeNames[] = {"WWW (HTML)", "FTP", "CGI", "Images"};
inline constexpr int kRootTypes[] = {0, 2, 1, 3};

// "The file exists. Overwrite?"; true on Yes.
bool AskOverwrite();
// Copies a file, creating nothing else; false (and a message) when it cannot be written.
bool CopyIntoRoot(const std::string& source, const std::string& target, bool overwrite);
