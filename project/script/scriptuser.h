#pragma once
// The logged-in user's data as the script variables $username, $usermail and $userurl show it.
// By default the values come from the current user (Program().CurrentUser), empty while there
// is none; a source installed with SetScriptUserSource takes their place.
#include <functional>
#include <string>

struct TScriptUser {
  std::string FirstName;
  std::string LastName;
  std::string Alias;
  std::string Email;
  std::string Url;
};

using TScriptUserSource = std::function<TScriptUser()>;

// An empty source removes the current one.
void SetScriptUserSource(TScriptUserSource source);
TScriptUser CurrentScriptUser();
