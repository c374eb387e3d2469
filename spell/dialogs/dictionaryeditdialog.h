/*
 * Declares a window that edits one custom dictionary through two sheets of single words, both of
 * the WordSheet shape, and one sheet of replacement pairs. The word methods take a Kind, and
 * SheetOf turns it into the matching sheet, so added and excluded words share the same handlers.
 */
#pragma once
// The custom dictionary editor: added words, auto-correct pairs and excluded words.
#include <QDialog>
#include <QTimer>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TConfigurationDialogCtrl;
class TCustomDictionary;

class TCustomDictionaryEditDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TCustomDictionaryEditDialog(QWidget* owner);

  // One sheet of single words (added or excluded).
  struct WordSheet {
    QWidget* sheet;
    QLabel *explanation, *editLabel;
    QLineEdit* edit;
    QListWidget* list;
    QPushButton *add, *remove;
  };
  QTabWidget* PageControl;
  WordSheet Added, Excluded;
  QWidget* AutoCorrectWordsSheet;
  QLabel *AutoCorrectExplanation, *ReplaceEditLabel, *WithEditLabel;
  QLineEdit *ReplaceEdit, *WithEdit;
  QTreeWidget* AutoCorrectList;
  QPushButton *AddAutoCorrectButton, *DeleteAutoCorrectButton, *HelpButton, *OK;

 private:
  // A scoped enum, because its enumerators have the same names as the WordSheet members Added and
  // Excluded; a plain enum would clash with them.
  enum class Kind { Added, Excluded };
  WordSheet MakeWordSheet(Kind kind);
  QWidget* MakeAutoCorrectSheet();
  void ConfigurationAvailable();
  void DictionaryAvailable();
  void FillSheet(int index);
  void WordEditChanged(Kind kind);
  void AddWord(Kind kind);
  void DeleteWord(Kind kind);
  void ReplaceEditChanged();
  void WithEditChanged();
  void AddPair();
  void DeletePair();
  void ResizePairColumns();
  WordSheet& SheetOf(Kind kind) { return kind == Kind::Added ? Added : Excluded; }
  bool IsWord(Kind kind, const std::string& word) const;
  TCustomDictionary* Dictionary() const;

  TConfigurationDialogCtrl* control_;
  QTimer timer_;
};
