/*
 * Checks the typed text against each profile section that may hold the person's password, and
 * moves matching old stored forms to a hash. The sections are gathered first, then all of them are
 * tried without stopping at a match, and writing waits until that loop has ended.
 */
#include "project/settings/loginpassword.h"

#include <vector>

#include "platform/settings/inifile.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "project/settings/password.h"
#include "project/settings/user.h"

std::string_view ProfileLogin(std::string_view login) { return TrimBlanks(login); }

bool PasswordMatches(const std::string& profilesFile, const std::string& ownerAlias,
                     std::string_view login, const std::string& typed, bool* lostLetters) {
  const std::string name(ProfileLogin(login));
  const bool owner = IsOwnerLogin(name, ownerAlias);
  if (name.empty() || (!owner && wintext::SameText(name, kOwnerSection))) return false;
  const auto ini = ReadProfilesFile(profilesFile);
  std::vector<std::string> sections;
  if (ini->SectionExists(name)) sections.push_back(name);
  if (owner && ini->SectionExists(kOwnerSection)) sections.push_back(kOwnerSection);
  if (sections.empty()) return false;
  bool anySet = false, anyCheckable = false, matched = false;
  std::vector<std::string> oldForms;  // matched in the old stored form
  for (const std::string& section : sections) {
    TPassword stored;
    stored.SetStored(ReadProfilePassword(*ini, section));
    // An unset password matches empty text, so without this skip an empty section would let an
    // empty password pass beside one that is set.
    if (!stored.IsSet()) continue;
    anySet = true;
    // One password that can still be checked is enough to keep lostLetters false.
    anyCheckable = anyCheckable || !stored.LostLetters();
    if (!stored.Matches(typed)) continue;
    matched = true;
    if (stored.Renewed()) oldForms.push_back(section);
  }
  if (!oldForms.empty()) {
    const TPassword renewed(typed);
    for (const std::string& section : oldForms) SaveProfilePassword(profilesFile, section, renewed);
  }
  if (lostLetters) *lostLetters = anySet && !anyCheckable;
  return matched || (!anySet && typed.empty());
}
