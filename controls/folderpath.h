#pragma once
// Folder paths (Windows form) as the folder tree takes them.
#include <string>
#include <string_view>

// The prefix a path is absolute by: the drive ("C:"), the server ("\\server\"), or "\" for the
// root of the file system; "" for a relative path.
std::string ExtractPathRoot(std::string_view path);
// The nearest existing folder of the path: the path itself, or the first ancestor that exists,
// which keeps the "\" that followed it. "" for a relative path and when nothing below the root
// exists.
std::string NormalizeFolderPath(std::string_view path);
