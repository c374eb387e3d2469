/*
 * Looks up the account of the effective user id; a name over 255 bytes is cut at the start of a
 * UTF-8 character.
 */
#include "project/settings/windowsuser.h"

#include <pwd.h>
#include <unistd.h>

#include "platform/text/utf8chars.h"
#include "project/settings/user.h"

std::string GetWindowsUserName() {
  constexpr std::size_t kMaxName = 255;
  const passwd* entry = getpwuid(geteuid());
  std::string name = entry && entry->pw_name ? std::string(entry->pw_name) : "";
  if (name.empty()) return kOwnerSection;
  return name.substr(0, name.size() > kMaxName ? utf8::CharStart(name, kMaxName) : name.size());
}
