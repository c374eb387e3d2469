#pragma once
// What the file routines share of the mapping of Windows-form paths to native ones.
#include <QString>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace files {

// Native path of a Windows-form path, before case resolution and redirection.
std::string Translate(std::string_view win);
// The native name of name inside the native folder.
std::string Below(const std::string& folder, const std::string& name);
// The native path with each missing component matched ignoring letter case on disk.
std::string ResolveCase(const std::string& path);
// The native path of the user's copy of a path inside the installation folder; "" for others.
std::string UserCopy(std::string_view winPath, Access access = Access::Read);
// The user's data folder, native, without a trailing "/".
QString NativeUserDataDir();

}  // namespace files
