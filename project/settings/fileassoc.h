#pragma once
// File associations the freedesktop way: a desktop entry for the program in the user's
// applications folder, and its MIME defaults ("open" flag) and "Open with" entries ("menu" flag)
// in the user's mimeapps.list. Only this program's entries are touched.
#include <string>

class TFilesOpt;

namespace fileassoc {

// The desktop entry's file name ("brindlepress-bpx4.desktop").
const char* DesktopId();
// Native paths of the two files (XDG_DATA_HOME/applications/..., XDG_CONFIG_HOME/mimeapps.list).
std::string DesktopEntryPath();
std::string MimeAppsPath();

// Writes both files atomically; false when either cannot be written. A file that already holds
// its bytes is left untouched.
bool WriteAssociations(const TFilesOpt& table);
// One such file by its native path, its folders made first; untouched when it holds the bytes.
bool WriteNative(const std::string& nativePath, const std::string& bytes);

// The new mimeapps.list text: the given text with this program's id removed from every value
// of its two sections, then added for the flagged MIME types; other lines kept byte for byte.
std::string UpdateMimeApps(const std::string& text, const TFilesOpt& table);

}  // namespace fileassoc
