#pragma once
// The bars' hooks into the application: one application event filter, installed while any bar
// manager lives, that sees every key and mouse button whichever window Qt hands it to, and the
// events of the managers' owner forms. Keys go to the menu chain, the menu key, the short cuts and
// the accelerators (keyhook.h); buttons close the menu chain (mousehook.h); the owner forms'
// activation, hiding and settings reach their manager (formmessages.h).
namespace barhooks {
void Install();
void Remove();
bool Installed();
}  // namespace barhooks
