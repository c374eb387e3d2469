#pragma once
// The windowless bridge a spell form carries: it is attached to the spell checker and forwards
// the form's requests to it. A form finds it among its children.
#include <QObject>
#include <functional>
#include <string>

#include "platform/text/wintext.h"
#include "spell/checker/spellcheckerbase.h"

class QAbstractButton;

class TConfigurationDialogCtrl : public QObject {
  Q_OBJECT

 public:
  explicit TConfigurationDialogCtrl(QObject* parent) : QObject(parent) {}

  // Only the first attach counts.
  void Attach(TSpellCheckerBase* checker);
  void SetCustomDictionary(TCustomDictionary* dictionary);
  // The checker let the form go: nothing is forwarded any more.
  void Detach() { checker_ = nullptr; }
  TSpellCheckerBase* Checker() const { return checker_; }
  TCustomDictionary* CustomDictionary() const { return dictionary_; }
  TSpellConfig* Config() const { return checker_ ? &checker_->Config() : nullptr; }
  TSpellOptions AvailableOptions() const { return available_; }

  std::string Text(TSpellLanguageString id) const;
  QString Caption(TSpellLanguageString id) const { return wintext::ToQt(Text(id)); }
  std::string OptionCaption(TSpellOption option) const;
  bool Visible(TSpellDialogCommand command) const;
  bool Enabled(TSpellDialogCommand command) const;
  bool CanUndo() const { return checker_ && checker_->CanUndo(); }
  bool UseExcludeWords() const { return !checker_ || checker_->useExcludeWords; }
  TCustomDictionary* InternalList() const { return checker_ ? &checker_->InternalList() : nullptr; }
  TCustomDictionary* ActiveCustomDictionary() const;
  // The spell dialog's help context and friends; 0 without a checker.
  int HelpContext(int TSpellCheckerBase::*context) const {
    return checker_ ? checker_->*context : 0;
  }
  void ShowHelp(int TSpellCheckerBase::*context) const;
  // A Help button: its text; shown with sdcHelp and a help context, enabled with sdcHelp.
  void SetUpHelpButton(QAbstractButton* button, int TSpellCheckerBase::*context) const;

  // Runs `action` on the attached checker, if any.
  void Do(const std::function<void(TSpellCheckerBase&)>& action) const {
    if (checker_) action(*checker_);
  }

  // The spell checker's prompt reaches the form here.
  void PromptWord(const std::string& word, bool repeated) {
    if (onPromptWord) onPromptWord(word, repeated);
  }

  std::function<void()> onConfigurationAvailable, onCustomDictionaryAvailable;
  std::function<void(const std::string& word, bool repeated)> onPromptWord;

 private:
  TSpellCheckerBase* checker_ = nullptr;
  TCustomDictionary* dictionary_ = nullptr;
  TSpellOptions available_ = 0;
};
