#pragma once
// The one check of a login and its password, for every road into the program that asks for one.
#include <string>

// True when the login has a profile and the typed password is one the person set. A person's
// passwords are the one in the login's own section and, for the owner (the owner's alias, in any
// letter case), the one in the owner's section as well; the typed text must equal one that is
// set, and only a person who set none passes with an empty password. Sections ignore letter
// case; the owner's section is no login of its own.
bool PasswordMatches(const std::string& profilesFile, const std::string& ownerAlias,
                     const std::string& login, const std::string& typed);
