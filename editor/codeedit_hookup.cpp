// Connects the editing parts when an editor is built: the undo lists' notifications, the
// drag-scroll timer and text drops.
#include "editor/codeedit.h"
#include "editor/codeedit_dragdata.h"

TCustomCodeEdit::TEditingHookup::TEditingHookup(TCustomCodeEdit* owner) : editor(owner) {
  editor->undoList_->OnItemAdded = [owner] { owner->UndoRedoAdded(owner->undoList_); };
  editor->redoList_->OnItemAdded = [owner] { owner->UndoRedoAdded(owner->redoList_); };
  editor->scrollTimer_.setInterval(100);
  QObject::connect(&editor->scrollTimer_, &QTimer::timeout, editor,
                   [owner] { owner->DragScrollTick(); });
  editor->viewport()->setAcceptDrops(true);
  RegisterDragEditor(editor);
}

TCustomCodeEdit::TEditingHookup::~TEditingHookup() { UnregisterDragEditor(editor); }
