/*
 * Opens the spelling windows and sets up the main window's checker. Each Show method first looks
 * for a handler, and a handler replaces the built-in window completely, with the steps that follow
 * it. Otherwise the settings windows go through RunDialog, and the primary dictionary is chosen
 * again afterwards. CreateSpellDialog only builds its window and hands it back.
 */
#include "spell/dialogs/spellchecker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "spell/dialogs/configdialog.h"
#include "spell/dialogs/customdictionariesdialog.h"
#include "spell/dialogs/dictionaryeditdialog.h"
#include "spell/dialogs/spelldialog.h"
#include "spell/parsers/controlparser.h"

TSpellChecker::TSpellChecker(QObject* owner) : QObject(owner) { uiType = suiDialog; }

QWidget* TSpellChecker::CreateSpellDialog() {
  QWidget* owner = nullptr;
  if (auto* p = dynamic_cast<TControlParser2*>(CurrentParser()); p && p->GetControl())
    owner = p->GetControl()->window();
  // Without a checked control, the checker's parent is used if it is a widget; for any other
  // parent the cast gives null and the dialog has no owner.
  if (!owner) owner = qobject_cast<QWidget*>(parent());
  if (owner) owner = owner->window();
  auto* dialog = new TSpellDialog(owner);
  ApplyUILanguageFonts(dialog, true);
  return dialog;
}

// Takes ownership of form and deletes it after the modal run, so callers pass a fresh heap object
// and must not touch it again. The static_cast is unchecked: form must really be a QDialog.
int TSpellChecker::RunDialog(QWidget* form, TCustomDictionary* dictionary, bool textFonts) {
  ApplyUILanguageFonts(form, textFonts);
  ConnectDialogControl(form, dictionary);
  int result = desktop::Get().RunModal(*static_cast<QDialog*>(form));
  delete form;
  return result;
}

void TSpellChecker::ShowConfigDialog(QWidget* owner) {
  if (onShowConfigDialog) return onShowConfigDialog(this, owner);
  RunDialog(new TSpellCheckConfigDialog(owner), nullptr, false);
  ChoosePrimaryDictionary();
}

void TSpellChecker::ShowCustomDictionariesDialog(QWidget* owner) {
  if (onShowCustomDictionariesDialog) return onShowCustomDictionariesDialog(this, owner);
  RunDialog(new TCustomDictionariesDialog(owner), nullptr, false);
  ChoosePrimaryDictionary();
}

void TSpellChecker::ShowEditCustomDictionaryDialog(QWidget* owner, TCustomDictionary* dictionary) {
  if (onShowEditCustomDictionaryDialog)
    return onShowEditCustomDictionaryDialog(this, owner, dictionary);
  RunDialog(new TCustomDictionaryEditDialog(owner), dictionary, true);
  ChoosePrimaryDictionary();
  ConfigChanged(true);
}

void TSpellChecker::ShowAddDictionaryDir(QWidget* owner) {
  if (onShowAddDictionaryDir) return onShowAddDictionaryDir(this, owner);
  std::string folder = desktop::Get().ChooseFolder(UIString(lsDlgBrowseForMainTitle));
  // An empty result means that no folder was chosen, and the list stays as it was.
  if (!folder.empty()) Config().AddedFolders().Add(folder);
}

// findChildren walks the whole tree below form, but not form itself. Lists, edits and combo boxes
// take the text font only when textFonts is set.
void TSpellChecker::ApplyUILanguageFonts(QWidget* form, bool textFonts) {
  if (!uiLanguageUseFonts || !form) return;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
        qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w))
      w->setFont(uiLanguageFontControls);
    else if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w) ||
             qobject_cast<QComboBox*>(w))
      w->setFont(textFonts ? uiLanguageFontText : uiLanguageFontControls);
  }
}

void ConfigureForMainWindow(TSpellChecker& checker) {
  checker.SetConfigStorage(csRegistry);
  checker.SetConfigID("%UserName%");
  checker.SetConfigFilename("%AppDir%\\init\\Spell.cfg");
  checker.SetConfigRegistryKey("Software\\Quorvane\\Brindlepress\\Spell");
  checker.SetConfigDictionaryDir({"%AppDir%\\Init"});
  // This set and configDefaultOptions overlap only in part: soLiveSpelling, soLiveCorrect and
  // soAbbreviations start on without being listed here, while soUpcase, soNumbers and
  // soPrimaryOnly are listed but start off.
  checker.configAvailableOptions = OptionBit(soUpcase) | OptionBit(soNumbers) | OptionBit(soHTML) |
                                   OptionBit(soInternet) | OptionBit(soPrimaryOnly) |
                                   OptionBit(soRepeated);
  checker.ConfigDefaultMain().Assign({"American.adm", "russian.adm"});
  // Pages are markup: a new configuration skips tags and attribute names.
  checker.configDefaultOptions = OptionBit(soLiveSpelling) | OptionBit(soLiveCorrect) |
                                 OptionBit(soHTML) | OptionBit(soInternet) |
                                 OptionBit(soAbbreviations) | OptionBit(soRepeated);
  checker.allowedCases = cmInitialCaps;
  checker.synchronousCheck = false;
  checker.suggestionsLearningDict = "%AppDir%\\Init\\%UserName%_sp.adl";
  checker.uiLanguage = ltRussian;
}
