#pragma once
// The spell checker with its standard windows: the spell dialog, Spelling Options, the custom
// dictionaries list and editor, and the folder chooser.
#include <QFont>
#include <QObject>

#include "spell/checker/spellcheckerbase.h"

class TSpellChecker : public QObject, public TSpellCheckerBase {
  Q_OBJECT

 public:
  explicit TSpellChecker(QObject* owner = nullptr);

  void ShowConfigDialog(QWidget* owner) override;
  void ShowCustomDictionariesDialog(QWidget* owner) override;
  void ShowEditCustomDictionaryDialog(QWidget* owner, TCustomDictionary* dictionary) override;
  void ShowAddDictionaryDir(QWidget* owner) override;
  // Puts the two fonts on the form's controls when UILanguageUseFonts is set.
  void ApplyUILanguageFonts(QWidget* form, bool textFonts);

  QFont uiLanguageFontControls, uiLanguageFontText;
  bool uiLanguageUseFonts = false;

 protected:
  QWidget* CreateSpellDialog() override;

 private:
  // Runs a settings window modally, connected to this checker.
  int RunDialog(QWidget* form, TCustomDictionary* dictionary, bool textFonts);
};

// The settings the main window gives its spell checker.
void ConfigureForMainWindow(TSpellChecker& checker);
