/*
 * Finds the help context for a chain of bar windows, closes the chain and shows the help. A
 * context of 0 means none and lets the search go on to the next window up, and at last to the head
 * window itself.
 */
#include "bars/keys/barhelp.h"

#include "bars/controls/itemcontrol.h"
#include "bars/items/item.h"
#include "bars/window/barcontrol.h"
#include "bars/window/barmenumode.h"
#include "platform/desktop/contexthelp.h"
#include "platform/desktop/desktop.h"

namespace {

int ItemContext(const TbxBarItemControl* control) {
  const TbxBarItem* item = control ? control->Item() : nullptr;
  return item ? item->HelpContext() : 0;
}

int ChainContext(const TCustombxBarControl& head) {
  int context = ItemContext(head.SelectedControl());
  for (const TCustombxBarControl* window = &head; window && context == 0;
       window = window->MenuMode().ParentBar())
    context = ItemContext(window->OpenerControl());
  return context != 0 ? context : contexthelp::ContextOf(&head);
}

}  // namespace

void ShowHelpOverChain(TCustombxBarControl& head) {
  // Read before HideAll, because the search needs the selection and the openers of the open chain.
  const int context = ChainContext(head);
  head.HideAll();
  if (context != 0) desktop::Get().ShowHelp(context);
}
