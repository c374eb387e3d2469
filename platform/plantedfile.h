#pragma once
// A file that another person may have put in the user's way: its name is a symbolic link made
// by someone but this user or root, or the file it leads to may be written by users outside its
// owner and group. A settings file like that is neither trusted nor written.
#include <optional>
#include <string>
#include <string_view>

namespace files {

// The login name of whoever may have planted the file (the link's maker, else the file's
// owner; the number where the system names none); nothing when the file is none such or missing.
std::optional<std::string> PlantedBy(std::string_view winPath);

// The login name of a user id; the number where the system names none.
std::string LoginOf(unsigned uid);
// The name leads to a file of this process's user.
bool UsersOwnFile(std::string_view winPath);

}  // namespace files
