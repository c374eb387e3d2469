// Connects the editing parts when an editor is built: the undo lists' notifications, the
// drag-scroll timer, text drops, the pointer shape, the focus commands and the scroll bars'
// notifications and hint.
#include <QEvent>
#include <QScrollBar>

#include "editor/control/codeedit.h"
#include "editor/control/dragdata.h"
#include "editor/control/scrollbar.h"
#include "editor/control/scrollhint.h"

namespace {

constexpr const char* kFocusCommandsName = "focusCommands";

// Runs the focus commands before the editor's own focus handling.
class TFocusCommands : public QObject {
 public:
  explicit TFocusCommands(TCustomCodeEdit* editor) : QObject(editor), editor_(editor) {
    setObjectName(kFocusCommandsName);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    editor_->RunGuarded([&] {
      if (watched == editor_ && event->type() == QEvent::FocusIn)
        editor_->ProcessCommand(TCustomCodeEdit::kFocusGainedCommand, 0, nullptr);
      else if (watched == editor_ && event->type() == QEvent::FocusOut)
        editor_->ProcessCommand(TCustomCodeEdit::kFocusLostCommand, 0, nullptr);
    });
    return false;
  }

 private:
  TCustomCodeEdit* editor_;
};

}  // namespace

TCustomCodeEdit::TEditingHookup::TEditingHookup(TCustomCodeEdit* owner) : editor(owner) {
  editor->undoList_->OnItemAdded = [owner] { owner->UndoRedoAdded(owner->undoList_); };
  editor->redoList_->OnItemAdded = [owner] { owner->UndoRedoAdded(owner->redoList_); };
  editor->scrollTimer_.setInterval(100);
  QObject::connect(&editor->scrollTimer_, &QTimer::timeout, editor,
                   [owner] { owner->RunGuarded([owner] { owner->DragScrollTick(); }); });
  editor->viewport()->setAcceptDrops(true);
  editor->viewport()->setMouseTracking(true);  // the pointer shape follows the selection
  RegisterDragEditor(editor);
  editor->installEventFilter(new TFocusCommands(editor));
  editor->setVerticalScrollBar(new TCodeEditScrollBar(Qt::Vertical));
  editor->setHorizontalScrollBar(new TCodeEditScrollBar(Qt::Horizontal));
  // The bars change their values silently when the editor scrolls itself: these are the user's.
  QObject::connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, editor, [owner] {
    owner->RunGuarded([owner] {
      if (owner->verticalScrollBar()->isSliderDown()) ShowScrollHint(*owner);
      if (owner->OnScroll) owner->OnScroll(owner, Qt::Vertical);
    });
  });
  QObject::connect(editor->verticalScrollBar(), &QScrollBar::sliderReleased, editor,
                   [owner] { HideScrollHint(*owner); });
  QObject::connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, editor, [owner] {
    owner->RunGuarded([owner] {
      if (owner->OnScroll) owner->OnScroll(owner, Qt::Horizontal);
    });
  });
}

// The widget's destruction still sends a focus-out, when the editor is no editor any more.
TCustomCodeEdit::TEditingHookup::~TEditingHookup() {
  delete editor->findChild<QObject*>(kFocusCommandsName, Qt::FindDirectChildrenOnly);
  UnregisterDragEditor(editor);
}
