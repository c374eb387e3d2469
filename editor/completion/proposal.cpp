/*
 * Carries a completion popup from opening to inserted text. The base class readies the form, lets
 * OnExecute supply or veto the entries, then sizes and places the window. The derived class
 * decides when that happens: on a shortcut, after a trigger pause or on an editor command.
 * ActivateForEditor records the served editor and the column where the word starts, and DoComplete
 * later replaces the text from that column on. An editor has to be hooked before it can be served.
 */
#include "editor/completion/proposal.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "editor/control/codeedit.h"
#include "editor/control/guard.h"

// ---- TCodeBaseCompletionProposal ----

TCodeBaseCompletionProposal::TCodeBaseCompletionProposal(QObject* owner)
    : QObject(owner), form_(std::make_unique<TCodeBaseCompletionProposalForm>()) {
  // Stored without reaching the form. optionsSet_ stays false, so the first SetOptions call pushes
  // the flags even when the value is the same.
  options_ = kDefaultProposalOptions;
  form_->EndOfTokenChr = "()[]. ";
  form_->OnChange = [this](int itemIndex) {
    if (OnChange) OnChange(itemIndex);
  };
  form_->OnShow = [this] {
    if (OnShow) OnShow();
  };
  form_->OnClose = [this] {
    // A size the user dragged is kept for the next ctCode popup. The hint types are sized from
    // their entries, so theirs is not saved.
    if (form_->DisplayType() == ctCode) {
      Width = form_->width();
      NbLinesInWindow = form_->NbLinesInWindow;
    }
    if (OnClose) OnClose();
  };
}

TCodeBaseCompletionProposal::~TCodeBaseCompletionProposal() = default;

void TCodeBaseCompletionProposal::SetOptions(TCodeCompletionOptions value) {
  if (optionsSet_ && value == options_) return;
  optionsSet_ = true;
  options_ = value;
  TCodeBaseCompletionProposalForm& f = *form_;
  f.AnsiStrings = value & scoAnsiStrings;
  f.CaseSensitive = value & scoCaseSensitive;
  f.LimitToMatchedText = value & scoLimitToMatchedText;
  f.TitleIsCentered = value & scoTitleIsCentered;
  f.UseInsertList = value & scoUseInsertList;
  f.UsePrettyText = value & scoUsePrettyText;
  f.CompleteWithTab = value & scoCompleteWithTab;
  f.CompleteWithEnter = value & scoCompleteWithEnter;
}

void TCodeBaseCompletionProposal::ClearLists() {
  form_->SetInsertList({});
  form_->SetItemList({});
}

void TCodeBaseCompletionProposal::ShowProposal(const std::string& currentInput, int x, int y,
                                               TCodeCompletionType kind) {
  TCodeBaseCompletionProposalForm& f = *form_;
  f.SetDisplayType(kind);
  std::string input = currentInput;
  CanExecute = true;
  // The handler may fill the lists, change the input or move the anchor, so the list is tested
  // only afterwards.
  if (OnExecute) OnExecute(kind, input, x, y, CanExecute);
  if (!CanExecute || f.ItemList().empty()) {
    if (f.isVisible() && kind == ctParams) f.hide();
    return;
  }
  f.NbLinesInWindow = NbLinesInWindow;
  f.CopyItemsToShown();
  if (kind == ctCode) {
    f.SetCurrentInput(input);
    f.ScrollBar()->show();
    PlacePopup(x, y, kind);
    // With LimitToMatchedText, Filter has already laid out the bar and reset it to the top.
    // Otherwise the whole list stays, and the bar is moved to the preselected entry once
    // PlacePopup has settled the size.
    if (!f.LimitToMatchedText) {
      f.LayoutScrollBar();
      f.ScrollBar()->setValue(std::min(f.SelectedIndex(), f.ScrollBar()->maximum()));
    }
    if (f.ShownCount() > 0) f.Activate();
  } else {
    f.ScrollBar()->hide();
    PlacePopup(x, y, kind);
    f.Activate();
    f.update();
  }
}

// Takes the widest form of each row over every choice of bold parameter, so the popup need not
// change width as CurrentIndex moves along the parameters.
int TCodeBaseCompletionProposal::ParamsWidth() {
  TMarkupCanvas canvas{nullptr, form_.get(), form_->EntryFont(), {}};
  int widest = 0;
  const auto& items = form_->ItemList();
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string plain = StripMarkup(items[i]);
    int width = MeasureMarkup(canvas, BoldParameter(plain, -1), nullptr, form_->Images());
    for (int element = 0;; ++element) {
      const std::string bold = BoldParameter(plain, element);
      // A result without markup means that the element is past the last parameter.
      if (bold.find('\\') == std::string::npos) break;
      width = std::max(width, MeasureMarkup(canvas, bold, nullptr, form_->Images()));
    }
    if (OnMeasureItem) OnMeasureItem(static_cast<int>(i), width);
    widest = std::max(widest, width);
  }
  return widest;
}

void TCodeBaseCompletionProposal::PlacePopup(int x, int y, TCodeCompletionType kind) {
  TCodeBaseCompletionProposalForm& f = *form_;
  const int rows = static_cast<int>(f.ItemList().size());
  int width = Width, height = 0;
  if (kind == ctCode) {
    // With 8 rows of 16 pixels, no title and a border of 1, this gives 130. The form's resizeEvent
    // reverses the sum to get the row count back.
    height = f.RowHeight() * NbLinesInWindow + f.TitleHeight() + 2 * f.BorderWidth();
  } else {
    int widest = 0;
    if (kind == ctParams) {
      widest = ParamsWidth();
    } else {
      TMarkupCanvas canvas{nullptr, &f, f.EntryFont(), {}};
      for (const std::string& item : f.ItemList())
        widest = std::max(widest, MeasureMarkup(canvas, item, nullptr, f.Images()));
    }
    // Fits PaintHint, which starts the text at Margin + 1 and draws a one pixel line on each side.
    width = widest + 2 * f.Margin + 2;
    height = rows * f.RowHeight() + 2 + 2 * f.Margin;
  }
  f.resize(width, height);
  QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect desk = screen->availableGeometry();
    // QRect::right() is the last pixel inside, hence the + 1. On a desktop spanning 0 to 1919, a
    // popup 260 wide at x 1800 would end at 2060, so it moves to 1920 - 260 - 5 = 1655.
    if (x + width > desk.right() + 1) x = std::max(desk.left(), desk.right() + 1 - width - 5);
    // For a caret anchor y is the bottom of the caret line, so flipping up has to clear that line
    // too: y 1000, height 130 and line height 16 give 852, and the popup ends 2 pixels above the
    // line.
    if (y + height > desk.bottom() + 1)
      y = std::max(desk.top(), y - height - AnchorLineHeight() - 2);
  }
  f.move(x, y);
}

// ---- TCodeCompletionProposal ----

TCodeCompletionProposal::TCodeCompletionProposal(QObject* owner)
    : TCodeBaseCompletionProposal(owner), ShortCut(::ShortCut(' ', ssCtrl)) {
  SetEndOfTokenChr("()[]. ");
  SetTriggerChars(".");
  // During construction this resolves to this class's own SetOptions.
  SetOptions(kDefaultProposalOptions);
  TCodeBaseCompletionProposalForm& f = Form();
  f.OnAccept = [this](TShiftState shift, char endChar) { DoComplete(shift, endChar); };
  f.OnDismiss = [this] { DoCancel(); };
  f.OnCharToEditor = [this](char c) { DoTypeKey(c); };
  f.OnDblClick = [this] { DoComplete(0, 0); };
}

TCodeCompletionProposal::~TCodeCompletionProposal() {
  // Closed while ServedEditor is still set, so the editor gets its caret state and focus control
  // back.
  if (Form().isVisible()) CancelProposal();
  SetEditor(nullptr);
  while (!hookedEditors_.empty()) UnhookEditor(hookedEditors_.back());
}

void TCodeCompletionProposal::SetOptions(TCodeCompletionOptions value) {
  TCodeBaseCompletionProposal::SetOptions(value);
  // The timer's existence is what enables trigger characters: EditorKeyPress ignores them while
  // timer_ is null.
  if (value & scoUseBuiltInTimer) {
    if (!timer_) {
      timer_ = std::make_unique<QTimer>();
      // The timer repeats, so TimerFired has to stop it to get one opening per pause.
      timer_->setSingleShot(false);
      timer_->setInterval(timerInterval_);
      connect(timer_.get(), &QTimer::timeout, this, [this] { TimerFired(); });
    }
  } else {
    timer_.reset();
  }
}

void TCodeCompletionProposal::SetTimerInterval(int ms) {
  timerInterval_ = ms;
  if (timer_) timer_->setInterval(ms);
}

void TCodeCompletionProposal::StopTimer() {
  if (timer_) timer_->stop();
}

bool TCodeCompletionProposal::IsTrigger(char c) const {
  // Key handlers set a key to 0 to swallow it, so 0 does not count as a trigger.
  return c != 0 && TriggerChars().find(c) != std::string::npos;
}

// ---- Binding ----

void TCodeCompletionProposal::SetEditor(TCustomCodeEdit* editor) {
  if (editor_ == editor) return;
  if (editor_) UnhookEditor(editor_);
  editor_ = editor;
  if (editor) HookEditor(editor);
}

void TCodeCompletionProposal::HookEditor(TCustomCodeEdit* editor) {
  // A second registration is refused, which keeps hookedEditors_ free of duplicates.
  if (!editor || std::ranges::find(hookedEditors_, editor) != hookedEditors_.end()) return;
  hookedEditors_.push_back(editor);
  // hookedEditors_ holds raw pointers; this signal is what removes an entry when its editor dies.
  connect(editor, &QObject::destroyed, this, &TCodeCompletionProposal::ForgetEditor);
  editor->KbdHandler().AddKeyDownHandler(
      TKeyEventMethod::Of<&TCodeCompletionProposal::EditorKeyDown>(this));
  editor->KbdHandler().AddKeyPressHandler(
      TKeyPressMethod::Of<&TCodeCompletionProposal::EditorKeyPress>(this));
  editor->RegisterCommandHandler(
      THookedCommandEvent::Of<&TCodeCompletionProposal::HandleEditorCommand>(this), this);
}

void TCodeCompletionProposal::RemoveHooks(TCustomCodeEdit* editor) {
  editor->KbdHandler().RemoveKeyDownHandler(
      TKeyEventMethod::Of<&TCodeCompletionProposal::EditorKeyDown>(this));
  editor->KbdHandler().RemoveKeyPressHandler(
      TKeyPressMethod::Of<&TCodeCompletionProposal::EditorKeyPress>(this));
  editor->UnregisterCommandHandler(
      THookedCommandEvent::Of<&TCodeCompletionProposal::HandleEditorCommand>(this), this);
  disconnect(editor, &QObject::destroyed, this, &TCodeCompletionProposal::ForgetEditor);
}

bool TCodeCompletionProposal::UnhookEditor(TCustomCodeEdit* editor) {
  auto it = std::ranges::find(hookedEditors_, editor);
  if (it == hookedEditors_.end()) return false;
  hookedEditors_.erase(it);
  TCodeBaseCompletionProposalForm& f = Form();
  // Cancelled before ServedEditor is cleared, because Deactivate and hideEvent use it to restore
  // the editor's state.
  if (f.ServedEditor == editor) {
    if (f.isVisible()) CancelProposal();
    f.ServedEditor = nullptr;
  }
  RemoveHooks(editor);
  if (editor_ == editor) editor_ = nullptr;
  return true;
}

// The editor is being destroyed: it is only forgotten, never called.
void TCodeCompletionProposal::ForgetEditor(QObject* editor) {
  std::erase_if(hookedEditors_, [editor](TCustomCodeEdit* e) { return e == editor; });
  TCodeBaseCompletionProposalForm& f = Form();
  // Another live editor may be using the popup, which then stays open.
  if (f.ServedEditor && !f.ServedEditor.Is(editor)) return;
  // Cleared before hide(), since hideEvent would otherwise call into the dying editor.
  f.ServedEditor = nullptr;
  StopTimer();
  f.hide();
}

// ---- Opening ----

std::string TCodeCompletionProposal::WordLeftOfCaret(TCustomCodeEdit& editor) {
  const std::string line = editor.GetCaretLineText();
  // CaretX counts from 1 and i is the number of bytes left of the caret. With "foo.bar", the caret
  // at column 8 and '.' as an end character, i runs from 7 down to 4, the word is "bar" and
  // wordStartColumn_ becomes 5.
  int i = editor.CaretX() - 1;
  // The caret can stand beyond the end of the line. There is no word there, so the replacement
  // starts at the caret itself.
  if (i > static_cast<int>(line.size())) {
    wordStartColumn_ = editor.CaretX();
    return "";
  }
  const TCharSet& ends = Form().WordEndChars;
  while (i > 0) {
    // A plain char above 127 may be negative and would index outside the set.
    const auto c = static_cast<unsigned char>(line[static_cast<size_t>(i - 1)]);
    if (c <= ' ' || ends[c]) break;
    --i;
  }
  wordStartColumn_ = i + 1;
  return line.substr(static_cast<size_t>(i), static_cast<size_t>(editor.CaretX() - 1 - i));
}

int TCodeCompletionProposal::AnchorLineHeight() const {
  const TCustomCodeEdit* editor = Form().ServedEditor;
  return editor ? editor->LineHeight() : 0;
}

void TCodeCompletionProposal::ActivateForEditor(TCustomCodeEdit* editor) {
  if (!editor || std::ranges::find(hookedEditors_, editor) == hookedEditors_.end()) return;
  if (DefaultType() == ctCode && editor->ReadOnly()) return;
  QPoint anchor;
  if (DefaultType() == ctHint) {
    anchor = QCursor::pos();
  } else {
    const QPoint pixel = editor->DisplayToPixel(editor->BufferToDisplayPos(editor->CaretXY()));
    anchor = editor->viewport()->mapToGlobal(pixel) + QPoint(0, editor->LineHeight());
  }
  TCodeBaseCompletionProposalForm& f = Form();
  f.ServedEditor = editor;
  // Rebuilt at each opening, because the options, the highlighter and EndOfTokenChr can change in
  // between. EndOfTokenChr counts with or without scoConsiderWordBreakChars.
  f.WordEndChars.reset();
  if (Options() & scoConsiderWordBreakChars)
    f.WordEndChars =
        editor->Highlighter() ? editor->Highlighter()->WordBreakChars() : DefaultWordBreakChars();
  for (char c : EndOfTokenChr()) f.WordEndChars.set(static_cast<unsigned char>(c));
  const std::string input = WordLeftOfCaret(*editor);
  ShowProposal(input, anchor.x(), anchor.y(), DefaultType());
  if (DefaultType() == ctCode && CanExecute && f.isVisible()) SetSwallowNextKey();
}

// The swallow covers the rest of the key event that opened the popup, never a later key.
void TCodeCompletionProposal::SetSwallowNextKey() {
  swallowNextKey_ = true;
  QMetaObject::invokeMethod(
      this, [this] { swallowNextKey_ = false; }, Qt::QueuedConnection);
}

void TCodeCompletionProposal::ShowProposal(const std::string& currentInput, int x, int y,
                                           TCodeCompletionType kind) {
  TCodeBaseCompletionProposal::ShowProposal(currentInput, x, y, kind);
  // Once the popup has been requested, a timer still running must not request it again.
  StopTimer();
}

void TCodeCompletionProposal::EditorKeyDown(QObject* sender, TKeyCode& key, TShiftState shift) {
  auto* editor = qobject_cast<TCustomCodeEdit*>(sender);
  if (!editor || (DefaultType() == ctCode && editor->ReadOnly())) return;
  TKeyCode shortKey = 0;
  TShiftState shortShift = 0;
  ShortCutToKey(ShortCut, shortKey, shortShift);
  if (ShortCut == 0 || key != shortKey || shift != shortShift) return;
  Form().ServedEditor = editor;
  key = 0;
  ActivateForEditor(editor);
}

void TCodeCompletionProposal::EditorKeyPress(QObject* sender, char& key) {
  if (swallowNextKey_) {
    swallowNextKey_ = false;
    key = 0;
    return;
  }
  if (!timer_) return;
  if (IsTrigger(key)) {
    Form().ServedEditor = qobject_cast<TCustomCodeEdit*>(sender);
    // A running timer is not restarted, so a second trigger does not extend the wait. With the
    // default interval, '.' opens the popup after 1000 ms unless another key press stops the timer
    // first.
    if (!timer_->isActive()) timer_->start();
  } else {
    StopTimer();
  }
}

void TCodeCompletionProposal::TimerFired() {
  StopTimer();
  if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
    ActivateForEditor(Form().ServedEditor);
    // The timer opened the popup, not a key, so the next key press is real input and must not be
    // dropped.
    swallowNextKey_ = false;
  } else if (Form().isVisible()) {
    Form().hide();
  }
}

void TCodeCompletionProposal::HandleEditorCommand(TCustomCodeEdit* sender, bool afterProcessing,
                                                  bool&, TCodeEditorCommand& command, char& aChar,
                                                  const void*, void*) {
  TCodeBaseCompletionProposalForm& f = Form();
  if (f.isVisible()) {
    // Acting only after processing lets ActivateForEditor read the updated caret and text.
    if (!afterProcessing) return;
    switch (f.DisplayType()) {
      case ctHint:
        CancelProposal();
        break;
      case ctParams:
        // Focus changes and character 27 end a parameter popup. Other commands run the opening
        // again, so OnExecute sees the new caret position and can choose other entries or veto.
        if (command == TCustomCodeEdit::kFocusGainedCommand ||
            command == TCustomCodeEdit::kFocusLostCommand || (command == ecChar && aChar == 27))
          CancelProposal();
        else
          ActivateForEditor(sender);
        break;
      case ctCode:
        break;
    }
  } else if (timer_ && !(command == ecChar && IsTrigger(aChar))) {
    StopTimer();
  }
}

// Closes without calling OnCancelled, as DoComplete needs after an insertion.
void TCodeCompletionProposal::HideProposal() {
  StopTimer();
  swallowNextKey_ = false;
  if (Form().isVisible()) Form().Deactivate();
}

// OnCancelled is called even if the popup was already hidden.
void TCodeCompletionProposal::CancelProposal() {
  HideProposal();
  if (OnCancelled) OnCancelled();
}

void TCodeCompletionProposal::CancelParamsProposal() {
  if (GetShownType() == ctParams) CancelProposal();
}

// ---- Completing and cancelling ----

void TCodeCompletionProposal::DoComplete(TShiftState shift, char endChar) {
  TCodeBaseCompletionProposalForm& f = Form();
  TCustomCodeEdit* editor = f.ServedEditor;
  if (!editor) return;
  editor->BeginUpdate();
  editor->BeginUndoBlock();
  // Runs on leaving the function, so edits made by an OnAfterCodeCompletion handler still fall
  // into the same undo block.
  TScopeExit close([editor] {
    editor->EndUndoBlock();
    editor->EndUpdate();
  });
  const int line = editor->CaretY();
  editor->SetBlockBegin({wordStartColumn_, line});
  // An end character replaces only up to the caret; without one the rest of the word goes too.
  // With the caret after "pri" in "print", the first replaces "pri" and the second "print".
  editor->SetBlockEnd(endChar ? editor->CaretXY() : TBufferCoord{editor->WordEnd().Char, line});
  const int row = f.SelectedIndex();
  const int itemIndex = f.ShownToItemIndex(row);
  // The present text is the fallback: it stays if the index is out of range, or if an end
  // character arrives without scoEndCharCompletion.
  std::string value = editor->GetSelText();
  if (Options() & scoEndCharCompletion || endChar == 0) {
    const auto& inserts = f.InsertList();
    if (!f.UseInsertList) {
      if (row >= 0 && row < f.ShownCount()) value = f.ShownText(row);
    } else {
      // The insert list runs parallel to the full item list, so a filtered row must be translated.
      // If rows 0 and 1 show items 2 and 5, row 1 inserts entry 5.
      const int index = f.LimitToMatchedText ? itemIndex : row;
      if (index >= 0 && index < static_cast<int>(inserts.size()))
        value = inserts[static_cast<size_t>(index)];
    }
  }
  if (OnCodeCompletion) OnCodeCompletion(value, shift, itemIndex, endChar);
  if (editor->GetSelText() != value) editor->SetSelText(value);
  HideProposal();
  editor->SetFocus();
  editor->EnsureCursorPosVisible();
  // The caret goes behind the inserted text, and the block is collapsed onto it so that nothing
  // stays selected.
  editor->SetCaretXY(editor->BlockEnd());
  editor->SetBlockBegin(editor->CaretXY());
  if (OnAfterCodeCompletion) OnAfterCodeCompletion(value, shift, itemIndex, endChar);
}

void TCodeCompletionProposal::DoCancel() {
  swallowNextKey_ = false;
  TCustomCodeEdit* editor = Form().ServedEditor;
  if (!editor) return;
  StopTimer();
  Form().Deactivate();
  if (QWidget* owner = editor->parentWidget(); owner && owner->isVisible()) owner->setFocus();
  editor->SetFocus();
  if (OnCancelled) OnCancelled();
}

void TCodeCompletionProposal::DoTypeKey(char c) {
  TCustomCodeEdit* editor = Form().ServedEditor;
  if (!editor) return;
  editor->ProcessCommand(ecChar, c, nullptr);
  if (!IsTrigger(c)) return;
  // The reopening is queued so that handling of this key can finish first, and QPointer covers an
  // editor deleted before the call runs.
  QPointer<TCustomCodeEdit> target = editor;
  QMetaObject::invokeMethod(
      this,
      [this, target] {
        if (target && !Form().isVisible()) ActivateForEditor(target);
      },
      Qt::QueuedConnection);
}
