#pragma once
// Whose a file is.
#include <string>
#include <string_view>

namespace files {

// The login name of a user id; the number where the system names none.
std::string LoginOf(unsigned uid);
// The name leads to a file of this process's user.
bool UsersOwnFile(std::string_view winPath);

}  // namespace files
