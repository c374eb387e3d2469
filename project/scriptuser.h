#pragma once
// The logged-in user's data as the script variables $username, $usermail and $userurl show it.
// The settings install the source once a current user exists; until then the values are empty.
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
