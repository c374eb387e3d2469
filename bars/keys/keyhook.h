#pragma once
// The keyboard half of the bar hooks: every key press and release of the application, before
// the widget Qt hands it to. While a menu chain is open its head takes the keys (and the release
// of a key it took). Otherwise, when the key's form has a bar manager (or the main form's manager
// serves other forms): Alt pressed and released alone, or F10 while the manager uses it, puts the
// main menu bar into menu mode; other keys try the bars' short cuts and, with Alt, their
// accelerators (barshortcuts.h). Keys pass while an input method composes and while a widget
// holds the mouse. An item's open editor keeps its keys, except the menu keys: Alt with another
// key, or Alt pressed and released alone in the editor, end the editing, close the chain and go
// on as if pressed outside the editor; a release of Alt pressed before the editor opened is
// dropped. F1 while a chain is open asks for help over its items (barhelp.h).
#include <set>

#include "platform/keys/keycodes.h"

class QInputMethodEvent;
class QKeyEvent;
class QWidget;
class TCustombxBarControl;
struct TKeyManagers;

class TKeyHook {
 public:
  // True when the key is swallowed.
  bool KeyEvent(QWidget& receiver, const QKeyEvent& event);
  // Follows whether an input method is composing.
  void InputMethod(const QInputMethodEvent& event);
  // Another application became active: no key is down any more.
  void ApplicationDeactivated();

 private:
  struct TKey {
    TKeyCode Code = 0;
    TShiftState Shift = 0;
    bool Down = false;
    // A release that key repetition makes: it changes no state.
    bool Repeat = false;
    // The key on the keyboard, the same for its press and release whatever the modifiers then:
    // its scan code negated, or its Qt key where the platform gives no scan code.
    int Physical = 0;
  };
  bool ToActiveChain(TCustombxBarControl& head, const TKey& key);
  bool EditorKey(TCustombxBarControl& bar, QWidget& editor, const QKeyEvent& event,
                 const TKey& key);
  bool MenuKeys(const TKeyManagers& managers, const QKeyEvent& event, const TKey& key);

  bool altPressedAlone_ = false;
  // Alt went down in an item's editor: its release is the editor's to hand on.
  bool altDownInEditor_ = false;
  // The key whose press the chain took; its release is swallowed. 0: none.
  TKeyCode redirectedKey_ = 0;
  std::set<int> keysDown_;
  bool composing_ = false;
};
