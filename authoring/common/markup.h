#pragma once
// Small pieces of the generated markup shared by the authoring dialogs.
#include <string>
#include <string_view>

// The file URL of a path (Windows form) as the native file it names: "file:///home/u/a%20b.css".
std::string FileUrl(std::string_view path);
// A value for the inside of an attribute's double quotes: each double quote becomes "&quot;".
std::string AttrText(std::string_view value);
