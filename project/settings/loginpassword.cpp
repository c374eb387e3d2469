#include "project/settings/loginpassword.h"

#include <vector>

#include "platform/inifile.h"
#include "platform/wintext.h"
#include "project/settings/password.h"
#include "project/settings/user.h"

bool PasswordMatches(const std::string& profilesFile, const std::string& ownerAlias,
                     const std::string& login, const std::string& typed) {
  const bool owner = IsOwnerLogin(login, ownerAlias);
  if (login.empty() || (!owner && wintext::SameText(login, kOwnerSection))) return false;
  const auto ini = ReadProfilesFile(profilesFile);
  std::vector<std::string> sections;
  if (ini->SectionExists(login)) sections.push_back(login);
  if (owner && ini->SectionExists(kOwnerSection)) sections.push_back(kOwnerSection);
  if (sections.empty()) return false;
  bool anySet = false;
  for (const std::string& section : sections) {
    TPassword stored;
    stored.SetScrambled(ReadProfilePassword(*ini, section));
    if (stored.Text().empty()) continue;
    if (stored.Text() == typed) return true;
    anySet = true;
  }
  return !anySet && typed.empty();
}
