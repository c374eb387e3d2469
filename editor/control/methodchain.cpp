/*
 * Keeps an ordered list of listeners and calls them one by one, passing a listener's error to
 * OnException or on to the caller.
 */
#include "editor/control/methodchain.h"

namespace {

constexpr const char* kChainClass = "TCodeNotifyEventChain";

}  // namespace

void TCodeNotifyEventChain::Add(const TNotifyMethod& method) {
  if (!method)
    throw ECodeMethodChain(std::string(kChainClass) +
                           ".Entry : the parameter `AEvent' must be specified.");
  entries_.Add(method);
}

void TCodeNotifyEventChain::Remove(const TNotifyMethod& method) {
  if (!method)
    throw ECodeMethodChain(std::string(kChainClass) +
                           ".Remove: the parameter `AEvent' must be specified.");
  entries_.RemoveAll(method);
}

void TCodeNotifyEventChain::Notify() {
  // The walk runs over a copy, so a listener may add or remove entries meanwhile; the changes
  // count from the next Notify.
  std::vector<TNotifyMethod> entries = entries_.All();
  for (const TNotifyMethod& entry : entries) {
    try {
      CallEntry(entry);
    } catch (const std::exception& error) {
      if (!HandleEntryError(error)) return;
    }
  }
}

bool TCodeNotifyEventChain::HandleEntryError(const std::exception& error) {
  // A bare throw rethrows the error being handled, so this must run inside Notify's catch block.
  if (!OnException) throw;
  bool doContinue = true;
  try {
    OnException(*this, error, doContinue);
  } catch (...) {
    throw ECodeMethodChain(std::string(kChainClass) +
                           ".DoHandleException : MUST NOT occur any kind of exception in "
                           "ExceptionHandler");
  }
  return doContinue;
}
