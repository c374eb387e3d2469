/*
 * Splits completion into a base class, which wraps the form and knows how to show it, and a
 * derived class, which knows when to show it and what to do with the choice. Most list and title
 * accessors go straight to the form, which holds that state; options, window size and callbacks
 * live here. The usual path is HookEditor or SetEditor, then ActivateForEditor, OnExecute, the
 * popup, OnCodeCompletion and OnAfterCodeCompletion. OnCancelled reports the other way out.
 */
#pragma once
// The completion popup component: it owns the popup form, hooks editors, opens the popup on a
// shortcut or after a trigger character and a pause, filters it while the user types, and
// replaces the word left of the caret by the chosen entry.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/completion/proposalform.h"
#include "editor/keys/keybindings.h"

class TCustomCodeEdit;

using TCodeCompletionOptions = std::uint16_t;
// Matters only without scoCaseSensitive: it selects code page case folding instead of ASCII
// folding.
inline constexpr TCodeCompletionOptions scoAnsiStrings = 1u << 0;
inline constexpr TCodeCompletionOptions scoCaseSensitive = 1u << 1;
// Lists only the entries that start with the input. Without it the whole list stays and the first
// match is selected.
inline constexpr TCodeCompletionOptions scoLimitToMatchedText = 1u << 2;
inline constexpr TCodeCompletionOptions scoTitleIsCentered = 1u << 3;
// Both matching and insertion then use the insert list, while the item list is only displayed.
inline constexpr TCodeCompletionOptions scoUseInsertList = 1u << 4;
// Item texts carry markup, which is stripped before they are matched.
inline constexpr TCodeCompletionOptions scoUsePrettyText = 1u << 5;
inline constexpr TCodeCompletionOptions scoUseBuiltInTimer = 1u << 6;
// Lets a completion ended by a character insert the entry; without it, such a completion keeps the
// typed word.
inline constexpr TCodeCompletionOptions scoEndCharCompletion = 1u << 7;
inline constexpr TCodeCompletionOptions scoConsiderWordBreakChars = 1u << 8;
inline constexpr TCodeCompletionOptions scoCompleteWithTab = 1u << 9;
inline constexpr TCodeCompletionOptions scoCompleteWithEnter = 1u << 10;
// 1668 = 4 + 128 + 512 + 1024: scoLimitToMatchedText, scoEndCharCompletion, scoCompleteWithTab and
// scoCompleteWithEnter. The built-in timer is off, so trigger characters do nothing by default.
inline constexpr TCodeCompletionOptions kDefaultProposalOptions = 1668;

class TCodeBaseCompletionProposal : public QObject {
  Q_OBJECT

 public:
  explicit TCodeBaseCompletionProposal(QObject* owner = nullptr);
  ~TCodeBaseCompletionProposal() override;

  TCodeBaseCompletionProposalForm& Form() const { return *form_; }

  TCodeCompletionOptions Options() const { return options_; }
  virtual void SetOptions(TCodeCompletionOptions value);
  // The type ActivateForEditor opens. GetShownType can differ from it after a direct ShowProposal
  // call with another kind.
  TCodeCompletionType DefaultType() const { return form_->DefaultType(); }
  void SetDefaultType(TCodeCompletionType type) { form_->SetDefaultType(type); }
  const std::vector<std::string>& ItemList() const { return form_->ItemList(); }
  void SetItemList(std::vector<std::string> items) { form_->SetItemList(std::move(items)); }
  const std::vector<std::string>& InsertList() const { return form_->InsertList(); }
  void SetInsertList(std::vector<std::string> items) { form_->SetInsertList(std::move(items)); }
  void ClearLists();
  const std::string& TriggerChars() const { return form_->TriggerChars; }
  void SetTriggerChars(const std::string& chars) { form_->TriggerChars = chars; }
  const std::string& EndOfTokenChr() const { return form_->EndOfTokenChr; }
  void SetEndOfTokenChr(const std::string& chars) { form_->EndOfTokenChr = chars; }
  const std::string& Title() const { return form_->Title(); }
  void SetTitle(const std::string& title) { form_->SetTitle(title); }
  TProposalColumns& Columns() { return form_->Columns(); }

  // Both sizes apply to ctCode popups. They are read at each showing and overwritten when such a
  // popup closes.
  int NbLinesInWindow = 8;
  int Width = 260;

  int GetSelectedRow() const { return form_->SelectedIndex(); }
  TCodeCompletionType GetShownType() const { return form_->DisplayType(); }
  void SetShownType(TCodeCompletionType type) { form_->SetDisplayType(type); }
  void CopyItemsToShown() { form_->CopyItemsToShown(); }

  virtual void ShowProposal(const std::string& currentInput, int x, int y,
                            TCodeCompletionType kind);
  virtual void CancelParamsProposal() {}

  // Events.
  std::function<void(TCodeCompletionType kind, std::string& currentInput, int& x, int& y,
                     bool& canExecute)>
      OnExecute;
  // The index refers to the full item list, not to the visible row; it is -1 when a filter leaves
  // no match.
  std::function<void(int itemIndex)> OnChange;
  std::function<void()> OnShow, OnClose;
  // Sizes ctParams rows; the width comes in measured.
  std::function<void(int index, int& itemWidth)> OnMeasureItem;

 protected:
  // Whether the last OnExecute let the popup show.
  bool CanExecute = true;
  // The editor whose caret line the popup avoids when it moves above it.
  virtual int AnchorLineHeight() const { return 0; }

 private:
  void PlacePopup(int x, int y, TCodeCompletionType kind);
  int ParamsWidth();

  std::unique_ptr<TCodeBaseCompletionProposalForm> form_;
  TCodeCompletionOptions options_ = 0;
  // False until the first SetOptions call, which must reach the form even if the value equals
  // options_.
  bool optionsSet_ = false;
};

class TCodeCompletionProposal : public TCodeBaseCompletionProposal {
  Q_OBJECT

 public:
  explicit TCodeCompletionProposal(QObject* owner = nullptr);
  ~TCodeCompletionProposal() override;

  void SetOptions(TCodeCompletionOptions value) override;
  void ShowProposal(const std::string& currentInput, int x, int y,
                    TCodeCompletionType kind) override;
  void CancelParamsProposal() override;

  TCustomCodeEdit* Editor() const { return editor_; }
  void SetEditor(TCustomCodeEdit* editor);
  // Adds an editor without making it Editor(), so one popup can serve several.
  void HookEditor(TCustomCodeEdit* editor);
  // Returns false if the editor was not hooked. An open popup serving it is cancelled.
  bool UnhookEditor(TCustomCodeEdit* editor);
  int HookedEditorCount() const { return static_cast<int>(hookedEditors_.size()); }

  void ActivateForEditor(TCustomCodeEdit* editor);
  void HideProposal();
  void CancelProposal();

  // 0 turns the shortcut off.
  TShortCut ShortCut;
  int TimerInterval() const { return timerInterval_; }
  void SetTimerInterval(int ms);
  // Exists only while scoUseBuiltInTimer is set.
  QTimer* Timer() const { return timer_.get(); }
  int WordStartColumn() const { return wordStartColumn_; }
  bool SwallowNextKey() const { return swallowNextKey_; }

  // Called before the text is replaced; value may be changed and is inserted as the handler leaves
  // it.
  std::function<void(std::string& value, TShiftState shift, int index, char endToken)>
      OnCodeCompletion;
  std::function<void(const std::string& value, TShiftState shift, int index, char endToken)>
      OnAfterCodeCompletion;
  std::function<void()> OnCancelled;

 protected:
  int AnchorLineHeight() const override;

 private:
  void EditorKeyDown(QObject* sender, TKeyCode& key, TShiftState shift);
  void EditorKeyPress(QObject* sender, char& key);
  void HandleEditorCommand(TCustomCodeEdit* sender, bool afterProcessing, bool& handled,
                           TCodeEditorCommand& command, char& aChar, const void* data,
                           void* handlerData);
  void TimerFired();
  void StopTimer();
  void DoComplete(TShiftState shift, char endChar);
  void DoCancel();
  void DoTypeKey(char c);
  void SetSwallowNextKey();
  std::string WordLeftOfCaret(TCustomCodeEdit& editor);
  void ForgetEditor(QObject* editor);
  void RemoveHooks(TCustomCodeEdit* editor);
  bool IsTrigger(char c) const;

  QPointer<TCustomCodeEdit> editor_;
  // Raw pointers without duplicates. An editor leaves the list through UnhookEditor or, when
  // destroyed, through ForgetEditor.
  std::vector<TCustomCodeEdit*> hookedEditors_;
  std::unique_ptr<QTimer> timer_;
  int timerInterval_ = 1000;
  // Column, counted from 1, where the word began at the last opening. DoComplete replaces from
  // here on the caret's line.
  int wordStartColumn_ = 1;
  // Set while the key event that opened a ctCode popup is still under way, so that its key press
  // is not typed.
  bool swallowNextKey_ = false;
};
