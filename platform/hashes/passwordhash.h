#pragma once
// Salted slow hashes of login passwords, made and checked by the system's libcrypt (yescrypt
// at the library's default cost). A hash holds its method, cost and salt: one made by another
// method the library checks is checked as well.
#include <string>
#include <string_view>

namespace passwordhash {

// A new hash of the text under a fresh random salt; throws std::runtime_error when the library
// makes none.
std::string Make(std::string_view text);
// Whether the text hashes to the stored hash; a value the library cannot check matches nothing.
bool Matches(std::string_view text, std::string_view hash);
// Whether the value has the form of a hash the library checks ("$" and a method it knows).
bool IsHash(std::string_view value);

}  // namespace passwordhash
