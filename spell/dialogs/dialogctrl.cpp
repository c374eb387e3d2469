/*
 * Stands between the spell forms and the checker, so that forms need no null checks: without a
 * checker, texts are empty, commands count as hidden and disabled, and help requests do nothing.
 * Attaching a checker or setting a dictionary stores the pointer before calling the form back, so
 * the callback can already query this object.
 */
#include "spell/dialogs/dialogctrl.h"

#include <QAbstractButton>

#include "platform/desktop/desktop.h"

// A null checker leaves the control unattached, so a later call can still attach one.
void TConfigurationDialogCtrl::Attach(TSpellCheckerBase* checker) {
  if (checker_) return;
  checker_ = checker;
  if (!checker) return;
  available_ = checker->configAvailableOptions;
  if (onConfigurationAvailable) onConfigurationAvailable();
}

// Unlike Attach, this may replace an earlier value; null clears it without a callback.
void TConfigurationDialogCtrl::SetCustomDictionary(TCustomDictionary* dictionary) {
  dictionary_ = dictionary;
  if (dictionary && onCustomDictionaryAvailable) onCustomDictionaryAvailable();
}

std::string TConfigurationDialogCtrl::Text(TSpellLanguageString id) const {
  return checker_ ? checker_->UIString(id) : std::string();
}

std::string TConfigurationDialogCtrl::OptionCaption(TSpellOption option) const {
  if (!checker_) return "";
  // User options count from soUser1, which is entry 0. The others are offsets from lsLiveSpelling,
  // so option value 2 takes the second string after it, and both enumerations must keep the same
  // order.
  if (option >= soUser1) return checker_->configUserOptions[static_cast<size_t>(option - soUser1)];
  return Text(static_cast<TSpellLanguageString>(static_cast<int>(lsLiveSpelling) +
                                                static_cast<int>(option)));
}

bool TConfigurationDialogCtrl::Visible(TSpellDialogCommand command) const {
  return checker_ && HasCommand(checker_->commandsVisible, command);
}

bool TConfigurationDialogCtrl::Enabled(TSpellDialogCommand command) const {
  return checker_ && HasCommand(checker_->commandsEnabled, command);
}

TCustomDictionary* TConfigurationDialogCtrl::ActiveCustomDictionary() const {
  return checker_ ? checker_->ActiveCustomDictionary() : nullptr;
}

void TConfigurationDialogCtrl::ShowHelp(int TSpellCheckerBase::*context) const {
  if (checker_) desktop::Get().ShowHelp(checker_->*context);
}

void TConfigurationDialogCtrl::SetUpHelpButton(QAbstractButton* button,
                                               int TSpellCheckerBase::*context) const {
  button->setText(Caption(lsDlgHelp));
  button->setVisible(Visible(sdcHelp) && HelpContext(context) != 0);
  button->setEnabled(Enabled(sdcHelp));
}
