#pragma once
// Spelling Options: the options offered, the main dictionaries and the active custom
// dictionary. Every change takes effect at once; OK only closes.
#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TConfigurationDialogCtrl;

class TSpellCheckConfigDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TSpellCheckConfigDialog(QWidget* owner);

  QGroupBox* OptionsGroup;
  std::vector<QCheckBox*> Options;  // Option1 .. Option10
  QGroupBox* DictionariesGroup;
  QTreeWidget* MainDictionaries;
  QLabel* CustomLabel;
  QComboBox* CustomCombo;
  QPushButton *DictionariesButton, *ResetButton, *HelpButton, *OK;

 private:
  void ConfigurationAvailable();
  void Fill();
  void FillMainDictionaries();
  void FillCustomCombo();
  void FillOptions();
  void MainDictionariesChange(QTreeWidgetItem* item);

  TConfigurationDialogCtrl* control_;
  bool filling_ = false;
};
