/*
 * Searches the link collections of the bars for a key press and acts on the first match. Short
 * cuts are fired by the collections themselves, bar after bar, until one reports success.
 * Accelerators take two steps: FindAccelLink picks a link with a given search function, then
 * RunAccelerator applies the same function again to learn whether the match is unique before it
 * enters menu mode. AcceleratorReachesLink repeats only the first step, within the link's own
 * manager, so its answer follows the order a real key press uses there.
 */
#include "bars/keys/barshortcuts.h"

#include <QPointer>
#include <functional>

#include "bars/controls/itemcontrol.h"
#include "bars/items/itemnames.h"
#include "bars/keys/keymanagers.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarcontrol.h"
#include "platform/keys/shortcut.h"

namespace {

// The two managers in the order given, the second only when it differs.
std::vector<TbxBarManager*> InOrder(TbxBarManager* first, TbxBarManager* second) {
  std::vector<TbxBarManager*> managers;
  if (first) managers.push_back(first);
  if (second && second != first) managers.push_back(second);
  return managers;
}

// The main menu's short cuts are tried even while its bar has no shown window; another bar needs
// both its Visible flag and a visible window.
bool ManagerShortCut(TbxBarManager& manager, TShortCut shortCut) {
  if (TbxBar* menu = manager.MainMenuBar(); menu && menu->ItemLinks().DoShortCut(shortCut))
    return true;
  TbxBars& bars = manager.Bars();
  for (int i = 0; i < bars.Count(); ++i) {
    TbxBar* bar = bars.Items(i);
    if (bar->Visible() && !bar->IsMainMenu() && ShownBarWindow(*bar) &&
        bar->ItemLinks().DoShortCut(shortCut))
      return true;
  }
  return false;
}

using TFindLink = std::function<TbxBarItemLink*(const TbxBarItemLinks&, TbxBarItemLink*)>;

// The first link of the manager's shown bars that the search finds: the main menu bar first.
TbxBarItemLink* FindAccelLink(TbxBarManager& manager, const TFindLink& find) {
  if (TbxBar* menu = manager.MainMenuBar(); menu && MainMenuBarWindow(manager))
    if (TbxBarItemLink* link = find(menu->ItemLinks(), nullptr)) return link;
  TbxBars& bars = manager.Bars();
  for (int i = 0; i < bars.Count(); ++i) {
    TbxBar* bar = bars.Items(i);
    if (!bar->Visible() || bar->IsMainMenu() || !ShownBarWindow(*bar)) continue;
    if (TbxBarItemLink* link = find(bar->ItemLinks(), nullptr)) return link;
  }
  return nullptr;
}

// The search is started again at the link: getting the same link back means no other link of its
// bar answers the key. False means there is no toolbar window or control to select, and nothing
// has changed by then.
bool RunAccelerator(TbxBarItemLink& link, const TFindLink& find) {
  auto* window = dynamic_cast<TbxBarControl*>(link.GetLinks().BarControl());
  TbxBarItemControl* control = link.Control();
  if (!window || !control) return false;
  // A unique accelerator runs its command or opens its menu; a shared one only selects.
  const bool runs = find(link.GetLinks(), &link) == &link &&
                    (control->CloseSubMenuOnClick() || control->IsSubMenuControl());
  // Entering menu mode may destroy the window or leave it inactive, so both are tested before
  // Enter is sent.
  const QPointer<TbxBarControl> alive(window);
  window->EnterMenuMode(control);
  if (!runs || !alive || !window->Active()) return true;
  // Executed as Enter executes the selection in menu mode: a sub item opens its menu.
  TKeyCode enter = VK_RETURN;
  window->KeyDown(enter, 0);
  return true;
}

// The character a key types; 0 for none.
char32_t TypedChar(const QString& typed) {
  // Counting code points lets a character that needs two QChars pass as one; control characters,
  // as typed with Ctrl, give 0.
  const QList<uint> chars = typed.toUcs4();
  if (chars.size() != 1 || !QChar::isPrint(chars.front())) return 0;
  return chars.front();
}

}  // namespace

bool DoBarShortCut(const TKeyManagers& managers, TKeyCode key, TShiftState shift) {
  const TShortCut shortCut = ShortCut(key, shift);
  for (TbxBarManager* manager : InOrder(managers.Key, managers.Form))
    if (ManagerShortCut(*manager, shortCut)) return true;
  return false;
}

bool DoBarAccelerator(const TKeyManagers& managers, const QString& typed, TKeyCode key,
                      TShiftState shift) {
  // Alt is what makes the key an accelerator, so links are matched on the remaining modifiers.
  shift &= static_cast<TShiftState>(~ssAlt);
  const char32_t typedChar = TypedChar(typed);
  const std::vector<TFindLink> searches = {
      [&](const TbxBarItemLinks& links, TbxBarItemLink* start) {
        return typedChar ? links.FindLinkByAccelChar(typedChar, shift, start) : nullptr;
      },
      [&](const TbxBarItemLinks& links, TbxBarItemLink* start) {
        return links.FindLinkByAccel(key, shift, start);
      }};
  // Both managers are searched by character before either is searched by key code: a character
  // match in the second manager beats a code match in the first.
  for (const TFindLink& find : searches)
    for (TbxBarManager* manager : InOrder(managers.Form, managers.Key))
      if (TbxBarItemLink* link = FindAccelLink(*manager, find)) return RunAccelerator(*link, find);
  return false;
}

bool AcceleratorReachesLink(const TbxBarItemLink& link) {
  const char32_t letter = AcceleratorChar(link.Caption());
  TbxBarManager* manager = link.BarManager();
  if (!letter || !manager) return letter != 0;
  const TbxBarItemLink* first =
      FindAccelLink(*manager, [letter](const TbxBarItemLinks& links, TbxBarItemLink* start) {
        return links.FindLinkByAccelChar(letter, 0, start);
      });
  // Collections are compared, not links, so a second link with the same letter on the same bar
  // still counts as reached.
  return !first || &first->GetLinks() == &link.GetLinks();
}
