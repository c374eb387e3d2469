/*
 * Answers who the script's user is: from the source set by SetScriptUserSource, or else from the
 * program's current user.
 */
#include "project/script/scriptuser.h"

#include "project/settings/currentuser.h"
#include "project/mainwindow.h"
#include "project/programstate.h"

namespace {
TScriptUserSource& Source() {
  static TScriptUserSource source;
  return source;
}

TScriptUser FromCurrentUser() {
  const TCurrentUser* user = Program().CurrentUser;
  // Without a current user the script sees empty fields.
  if (!user) return {};
  return {user->First_Name, user->Last_Name, user->Alias, user->Email, user->URL};
}
}  // namespace

void SetScriptUserSource(TScriptUserSource source) { Source() = std::move(source); }

TScriptUser CurrentScriptUser() { return Source() ? Source()() : FromCurrentUser(); }
