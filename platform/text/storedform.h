#pragma once
// The stored Windows-1251 forms of texts and names (see wintext.h) as plain bytes, for the files
// that hold them: ini and settings files, project files and the lists beside them. A text of ASCII
// without "<" (most names, numbers and flags) is the same in both forms and is only copied.
#include <string>
#include <string_view>

namespace storedform {

// A stored text's bytes as the program's text, and back.
std::string Text(std::string_view bytes);
std::string TextBytes(std::string_view text);
// A stored name or path's bytes as the program's text. Its escapes are those of names ("caf<E9>").
std::string Name(std::string_view bytes);
// A name's stored bytes; a path ("\" separated) keeps its separators.
std::string PathBytes(std::string_view path);

}  // namespace storedform
