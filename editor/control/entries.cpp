// The control's entries from Qt: events, timers and scroll-bar signals. No exception leaves
// them; the edits of the failed work are taken back and the failure is reported once.
#include <utility>

#include "editor/control/codeedit.h"

bool TCustomCodeEdit::event(QEvent* e) {
  bool handled = true;
  RunGuarded([&] { handled = QAbstractScrollArea::event(e); });
  return handled;
}

bool TCustomCodeEdit::viewportEvent(QEvent* e) {
  bool handled = true;
  RunGuarded([&] { handled = QAbstractScrollArea::viewportEvent(e); });
  return handled;
}

TCustomCodeEdit::TGuardedEntry TCustomCodeEdit::EnterGuarded() const {
  return {undoList_->NextNumber(), redoList_->GetItemCount()};
}

void TCustomCodeEdit::RecoverFrom(const TGuardedEntry& entry, const char* message) noexcept {
  // The handlers that may have failed stay quiet while the text goes back.
  auto onChange = std::exchange(OnChange, nullptr);
  auto onStatus = std::exchange(OnStatusChange, nullptr);
  try {
    LockUndo();
    TScopeExit unlock([this] { UnlockUndo(); });
    while (const TCodeEditUndoItem* top = undoList_->TopItem()) {
      if (top->ChangeNumber < entry.nextNumber) break;
      ReverseItem(*undoList_, *redoList_);
    }
    while (redoList_->GetItemCount() > entry.redoCount) redoList_->TakeTopItem();
    UpdateModifiedStatus();
  } catch (...) {
    // What could not be taken back stays; the first failure is the one reported.
  }
  OnChange = std::move(onChange);
  OnStatusChange = std::move(onStatus);
  viewport()->update();
  if (OnError) {
    try {
      OnError(this, message);
    } catch (...) {
      // A failing error handler leaves nothing to report the failure to.
    }
  }
}
