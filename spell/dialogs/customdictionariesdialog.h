#pragma once
// The custom dictionaries list (use, create, rename, delete, edit) and the box that asks for a
// new dictionary's name.
#include <QDialog>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TConfigurationDialogCtrl;

// Data of one row of the list.
struct TListEntry {
  bool checked = true;
  bool internal = false, word = false, renamable = false;
  std::string name;
};

class TNewCustomDictionary : public QDialog {
  Q_OBJECT

 public:
  explicit TNewCustomDictionary(QWidget* owner);
  TConfigurationDialogCtrl* DialogControl() const { return control_; }

  QLabel* EditLabel;
  QLineEdit* NameEdit;
  QPushButton *OKButton, *CancelButton;

 private:
  TConfigurationDialogCtrl* control_;
};

class TCustomDictionariesDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TCustomDictionariesDialog(QWidget* owner);

  QGroupBox* CustomGroup;
  QListWidget* CustomDictionaries;
  QPushButton *EditButton, *DeleteButton, *NewButton, *HelpButton, *OK;

  // The row's entry; none for a row of another list.
  static TListEntry EntryOf(const QListWidgetItem* item);
  void Rebuild();
  void DeleteButtonClick();
  void NewButtonClick();
  void EditButtonClick();
  // Renames the row's dictionary; false (the caption stays) when refused.
  bool RenameRow(QListWidgetItem* item, const std::string& newName);

 private:
  void ConfigurationAvailable();
  void SelectionChanged();
  void ItemChanged(QListWidgetItem* item);
  void SetEntry(QListWidgetItem* item, const TListEntry& entry);
  QListWidgetItem* FindRow(const std::string& caption) const;

  TConfigurationDialogCtrl* control_;
  bool filling_ = false;
};
