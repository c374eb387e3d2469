#pragma once
// The window of a check run: the word in question, the replacement, the suggestions and the
// commands, all sent to the spell checker through the dialog control.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TConfigurationDialogCtrl;

class TSpellDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TSpellDialog(QWidget* owner);

  TConfigurationDialogCtrl* DialogControl() const { return control_; }
  QLabel* NotFoundText;
  QLineEdit* NotFoundEdit;
  QLabel* ReplaceWithText;
  QLineEdit* ReplaceWithEdit;
  QLabel* SuggestionsText;
  QListWidget* SuggestionsListbox;
  QPushButton *IgnoreButton, *IgnoreAllButton, *ChangeButton, *ChangeAllButton, *AddButton,
      *AutoCorrectButton, *HelpButton, *UndoButton, *CancelButton, *OptionsButton;

  bool RepeatedPrompt() const { return repeated_; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConfigurationAvailable();
  void PromptWord(const std::string& word, bool repeated);
  // Enables (or disables) the commands by the checker's settings.
  void EnableCommands(bool enable);
  void ApplyRepeatedState();
  void ReplaceWithEditChange();
  std::string Text() const;

  TConfigurationDialogCtrl* control_;
  bool repeated_ = false;
  bool deactivated_ = false;
};
