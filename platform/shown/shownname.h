#pragma once
// Names from disk as a user reads them. A native name part that is UTF-8 shows as its characters;
// one that is not (a name a Windows program wrote in Windows-1251 bytes) as the Windows-1251
// letters of its bytes: such a name reads far better so than as U+FFFD marks, and the letters
// typed back find the file again (files::ToNative).
#include <QString>
#include <string>
#include <string_view>

namespace files {

// A native name or path, each part between "/" as above; NativeNameText gives the same as text
// (UTF-8), for messages.
QString NativeNameToQt(std::string_view native);
std::string NativeNameText(std::string_view native);
// A name (or a path, each part between "\" alone) of the Windows form, as the user reads it.
QString ShownName(std::string_view winName);

}  // namespace files
