// Command hooks and key bindings.
#include <algorithm>

#include "editor/control/codeedit.h"

void TCustomCodeEdit::RegisterCommandHandler(const THookedCommandEvent& handler,
                                             void* handlerData) {
  // A handler is held once: registering it again with other handlerData keeps the first data.
  if (!handler || FindHookedCmdEvent(handler) >= 0) return;
  hookedCommandHandlers_.push_back({handler, handlerData});
}

// The data argument is ignored; the handler alone identifies the entry, as registration admits no
// duplicates.
void TCustomCodeEdit::UnregisterCommandHandler(const THookedCommandEvent& handler, void*) {
  if (!handler) return;
  int index = FindHookedCmdEvent(handler);
  if (index >= 0) hookedCommandHandlers_.erase(hookedCommandHandlers_.begin() + index);
}

int TCustomCodeEdit::FindHookedCmdEvent(const THookedCommandEvent& handler) const {
  for (int i = HookedCommandHandlersCount() - 1; i >= 0; --i)
    if (hookedCommandHandlers_[i].event == handler) return i;
  return -1;
}

void TCustomCodeEdit::NotifyHookedCommandHandlers(bool afterProcessing, TCodeEditorCommand& command,
                                                  char& aChar, const void* data) {
  bool handled = false;
  // A hook may unregister hooks while it runs: walk a copy.
  const std::vector<THookedCommandHandlerEntry> entries = hookedCommandHandlers_;
  // The walk goes on after a hook sets handled. A hook unregistered meanwhile is still called from
  // the copy, so its data must stay valid until the walk ends.
  for (const THookedCommandHandlerEntry& entry : entries)
    entry.event(this, afterProcessing, handled, command, aChar, data, entry.data);
  // Clearing the command through the reference tells the caller that a hook dealt with it.
  if (handled) command = ecNone;
}

// Null removes all bindings instead of leaving the present ones.
void TCustomCodeEdit::SetKeystrokes(const TCodeEditKeyStrokes* keystrokes) {
  if (keystrokes)
    keystrokes_.Assign(*keystrokes);
  else
    keystrokes_.Clear();
}

void TCustomCodeEdit::AddKeystroke(TCodeEditorCommand command, TKeyCode key, TShiftState shift,
                                   TKeyCode key2, TShiftState shift2) {
  // The stroke is in the list before its keys are set, so when a setter throws, the last entry
  // must be taken out again.
  TCodeEditKeyStroke& stroke = keystrokes_.Add();
  stroke.SetCommand(command);
  try {
    // The second stroke first, so that the pair is checked whole.
    stroke.SetShortCut2(ShortCut(key2, shift2));
    stroke.SetShortCut(ShortCut(key, shift));
  } catch (...) {
    keystrokes_.Delete(keystrokes_.Count() - 1);  // a taken key pair adds nothing
    throw;
  }
}
