#pragma once
// A shortcut-driven template expander that types a template's body into the editor command by
// command (one undo step between completion markers) and, when the word left of the caret names
// no template, offers the template names in a completion popup of its own.
//
// List format: a name line, optionally a "|description" line, then "=" body lines; a "|" in a
// body marks where the caret ends.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/completion/proposal.h"
#include "editor/keys/keybindings.h"

class TCustomCodeEdit;

class TCodeProposalAutoComplete : public QObject {
  Q_OBJECT

 public:
  explicit TCodeProposalAutoComplete(QObject* owner = nullptr);
  ~TCodeProposalAutoComplete() override;

  std::vector<std::string> AutoCompleteList;
  std::string EndOfTokenChr = "()[]. ";
  TShortCut ShortCut;
  std::function<void()> OnBeforeExecute, OnAfterExecute;

  TCustomCodeEdit* Editor() const { return editor_; }
  void SetEditor(TCustomCodeEdit* editor);
  bool DoLookupWhenNotExact() const { return proposal_ != nullptr; }
  void SetDoLookupWhenNotExact(bool value);
  TCodeCompletionOptions Options() const { return options_; }
  void SetOptions(TCodeCompletionOptions value);
  // The look-up popup; none while DoLookupWhenNotExact is off.
  TCodeCompletionProposal* Proposal() const { return proposal_.get(); }
  bool SwallowNextKey() const { return swallowNextKey_; }

  void Execute(const std::string& token, TCustomCodeEdit* editor, bool lookup);

 protected:
  virtual void EditorKeyDown(QObject* sender, TKeyCode& key, TShiftState shift);
  virtual void EditorKeyPress(QObject* sender, char& key);

 private:
  void CreateProposal();
  void ExpandBody(size_t nameLine, TCustomCodeEdit& editor, const std::string& token);
  void OfferNames(TCustomCodeEdit& editor);
  void AfterLookup();
  void Unhook();

  QPointer<TCustomCodeEdit> editor_;
  std::unique_ptr<TCodeCompletionProposal> proposal_;
  TCodeCompletionOptions options_ = 0;
  bool swallowNextKey_ = false;
};
