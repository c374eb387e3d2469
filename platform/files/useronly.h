#pragma once
// Folders of the program's own that hold passwords or a user's text (the user's data folder, the
// settings store's, the FTP servers' and profile folders): only the user may enter them (mode
// 0700). Files of that kind are written by WriteFileBytes with FileReaders::UserOnly.
#include <string>
#include <string_view>

// Makes the native folder with the missing ones above it, each one made for the user alone. With
// narrow, the folder itself, when it is there with a wider mode, is narrowed to the user alone.
// False when a folder cannot be made or a file stands in the way.
bool MakeUserOnlyFolders(const std::string& nativePath, bool narrow = false);
// The same for a folder in the Windows form.
bool ForceUserOnlyDirectories(std::string_view path, bool narrow = false);
