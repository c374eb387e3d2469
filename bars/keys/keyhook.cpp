/*
 * Decides for each key event whether the bars take it or the receiving widget gets it. KeyEvent
 * first records which keys are down, then offers the key in a fixed order: to an open item editor,
 * to the open menu chain, to popup links and last to the bars through MenuKeys. The flags kept
 * between events tie a release to its press, so that Alt alone can be told from Alt with another
 * key and a taken press does not leak its release.
 */
#include "bars/keys/keyhook.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

#include "bars/controls/itemcontrol.h"
#include "bars/hints/popuplinkevents.h"
#include "bars/keys/barhelp.h"
#include "bars/keys/barshortcuts.h"
#include "bars/keys/keymanagers.h"
#include "bars/model/manager.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "bars/window/toolbarcontrol.h"
#include "platform/core/restoreonthrow.h"
#include "platform/keys/qtkeys.h"

namespace {

constexpr TKeyCode kF10 = VK_F1 + 9;

// Leaves menu mode when a key's user code fails, so that the failure leaves no menu open.
void HideActiveChain() {
  if (TCustombxBarControl* head = ActiveBarControl()) head->HideAll();
}

// The bar window whose item edits in `receiver`; nullptr when the receiver is no open editor.
TCustombxBarControl* EditingBar(QWidget& receiver) {
  auto* bar = dynamic_cast<TCustombxBarControl*>(receiver.parentWidget());
  const TbxBarItemControl* selected = bar ? bar->SelectedControl() : nullptr;
  return selected && selected->IsWindowControl() && selected->IsEditing() ? bar : nullptr;
}

// Alt is missing because EditorKey deals with it before asking.
bool IsModifierKey(TKeyCode key) { return key == VK_SHIFT || key == VK_CONTROL; }

}  // namespace

bool TKeyHook::KeyEvent(QWidget& receiver, const QKeyEvent& event) {
  TKey key;
  key.Down = event.type() == QEvent::KeyPress;
  key.Repeat = !key.Down && event.isAutoRepeat();
  // The negated scan code cannot collide with a Qt key, which is positive: scan code 38 is stored
  // as -38.
  key.Physical = event.nativeScanCode() ? -static_cast<int>(event.nativeScanCode()) : event.key();
  if (!event.isAutoRepeat()) {
    if (key.Down)
      keysDown_.insert(key.Physical);
    else
      keysDown_.erase(key.Physical);
  }
  // Tested only after keysDown_ is updated, so keys pressed or released while composing are still
  // tracked.
  if (composing_ || !KeyEventToVirtualKey(event, key.Code, key.Shift)) return false;
  if (!key.Down && redirectedKey_ == key.Code) {
    // Repeated releases are swallowed too, but only the real one ends the redirection.
    if (!key.Repeat) redirectedKey_ = 0;
    return true;
  }
  if (TCustombxBarControl* bar = EditingBar(receiver)) return EditorKey(*bar, receiver, event, key);
  if (TCustombxBarControl* head = ActiveBarControl()) return ToActiveChain(*head, key);
  if (QWidget::mouseGrabber()) return false;
  if (popuplinks::ContextMenuKey(receiver, key.Code, key.Shift, key.Down)) return true;
  if (key.Down && popuplinks::ShortCut(receiver, ShortCut(key.Code, key.Shift))) return true;
  return MenuKeys(FindKeyManagers(receiver), event, key);
}

bool TKeyHook::ToActiveChain(TCustombxBarControl& head, const TKey& key) {
  if (head.IsCustomizing()) {
    // While customizing, the one key taken is Escape during a mouse grab by the head, and it just
    // ends the grab.
    if (!key.Down || key.Code != VK_ESCAPE || QWidget::mouseGrabber() != &head) return false;
    head.releaseMouse();
    return true;
  }
  const TbxBarItemControl* selected = head.SelectedControl();
  if (selected && selected->IsWindowControl() && selected->IsEditing()) return false;
  if (!key.Down) return true;
  // Set before the key runs, because a command may run its own event loop in which the release
  // arrives. That release clears the field, and keysDown_ then shows below that no other is to
  // come.
  redirectedKey_ = key.Code;
  {
    const TRestoreOnThrow leave(HideActiveChain);
    TKeyCode code = key.Code;
    if (code == VK_F1 && !(key.Shift & (ssShift | ssCtrl | ssAlt)))
      ShowHelpOverChain(head);
    else
      head.KeyDown(code, key.Shift);
  }
  // The release reaches the chain again while it is open; a key that closed it keeps its
  // release from the widget below.
  if (ActiveBarControl() || !keysDown_.contains(key.Physical)) redirectedKey_ = 0;
  return true;
}

bool TKeyHook::EditorKey(TCustombxBarControl& bar, QWidget& editor, const QKeyEvent& event,
                         const TKey& key) {
  if (key.Code == VK_MENU) {
    if (key.Down) {
      altDownInEditor_ = altPressedAlone_ = true;
      return false;
    }
    // Alt down and up in the editor finds both flags set and goes on to the menu. Alt, then Shift,
    // clears altPressedAlone_, so the release of Alt stays with the editor.
    if (!std::exchange(altDownInEditor_, false)) return true;
    if (!altPressedAlone_) return false;
  } else if (!key.Down || !(key.Shift & ssAlt) || IsModifierKey(key.Code)) {
    if (key.Down) altPressedAlone_ = false;
    return false;
  }
  altDownInEditor_ = false;
  // Looked up first, since ending the edit may destroy the editor widget.
  const TKeyManagers managers = FindKeyManagers(editor);
  // Leaving the editor commits with AlwaysSaveText, as leaving by mouse does.
  const QPointer<TCustombxBarControl> alive(&bar);
  bar.SelectItemControl(nullptr);
  if (alive) bar.CloseMenuChain();
  return MenuKeys(managers, event, key);
}

bool TKeyHook::MenuKeys(const TKeyManagers& managers, const QKeyEvent& event, const TKey& key) {
  TbxBarManager* keyManager = managers.Key;
  if (!keyManager || keyManager->IsCustomizing()) return false;
  const TRestoreOnThrow leave(HideActiveChain);
  if (key.Down) {
    if (key.Code == VK_MENU) {
      altPressedAlone_ = true;
      return false;
    }
    altPressedAlone_ = false;
    // The modifiers still include Alt here, so a short cut such as Alt+F wins over an accelerator
    // on F.
    return DoBarShortCut(managers, key.Code, key.Shift) ||
           ((key.Shift & ssAlt) && DoBarAccelerator(managers, event.text(), key.Code, key.Shift));
  }
  if (key.Repeat) return false;
  // KeyEvent has already removed Alt from the set, so anything left is another key still held, and
  // the menu stays closed.
  const bool altAlone = key.Code == VK_MENU && altPressedAlone_ && keysDown_.empty();
  const bool f10 = key.Code == kF10 && keyManager->Options.UseF10ForMenu &&
                   !(key.Shift & (ssShift | ssCtrl | ssAlt));
  altPressedAlone_ = false;
  TbxBarControl* menuBar = MainMenuBarWindow(*keyManager);
  if (!menuBar || (!altAlone && !f10)) return false;
  menuBar->EnterMenuMode(nullptr);
  return true;
}

void TKeyHook::InputMethod(const QInputMethodEvent& event) {
  composing_ = !event.preeditString().isEmpty();
}

void TKeyHook::ApplicationDeactivated() {
  // Releases that go to another application never arrive here; a key left in the set, as after
  // Alt+Tab, would keep Alt alone from opening the menu.
  keysDown_.clear();
  altPressedAlone_ = altDownInEditor_ = false;
  redirectedKey_ = 0;
}
