/*
 * Keeps one program-wide source for the script user's data and calls it anew on each request.
 */
#include "project/scriptuser.h"

namespace {
TScriptUserSource& Source() {
  static TScriptUserSource source;
  return source;
}
}  // namespace

void SetScriptUserSource(TScriptUserSource source) { Source() = std::move(source); }

TScriptUser CurrentScriptUser() { return Source() ? Source()() : TScriptUser{}; }
