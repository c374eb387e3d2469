#pragma once
// The one check of a login and its password, for every road into the program that asks for one.
#include <string>
#include <string_view>

// The login as the profiles file finds its section: without the blanks around it.
std::string_view ProfileLogin(std::string_view login);

// True when the login has a profile and the typed password (UTF-8) is one the person set. The
// login is taken as ProfileLogin gives it. A person's passwords are the one in the login's own
// section and, for the owner (the owner's alias, in any letter case), the one in the owner's
// section as well; the typed text must match one that is set, and only a person who set none
// passes with an empty password. Sections ignore letter case; the owner's section is no login of
// its own. A password still stored in the old scrambled form that the typed one matches is
// accepted this once: its key then takes the typed password's hash. One in the old form that lost
// letters (TPassword::LostLetters) opens nothing; lostLetters tells when every password the person
// set is such a one, so that the refusal can say the owner must set it again.
bool PasswordMatches(const std::string& profilesFile, const std::string& ownerAlias,
                     std::string_view login, const std::string& typed, bool* lostLetters = nullptr);
