#pragma once
// The list dialog: turns lines of text into an ordered or unordered list with a marker style,
// written as a CSS list-style or as the legacy TYPE attribute.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TListForm : public QDialog {
  Q_OBJECT
 public:
  // text: the list's lines.
  explicit TListForm(const std::string& text, QWidget* parent = nullptr);

  void StyleBoxChange(int index);
  void LoadBtnClick();
  std::pair<std::string, std::string> BuildTags() const;
  void OkBtnClick();

  std::string FImageFile;
  QLabel* TitlePanel;
  QPlainTextEdit* ListEd;
  QPushButton* LoadBtn;
  QRadioButton *UnOrderChk, *OrderChk;
  QComboBox* StyleBox;
  QCheckBox* InsideChk;
  QLineEdit *ClassEd, *IdEd, *TitleEd;
  QPushButton *OkBtn, *CancelBtn, *HelpBtn;
};

int RunListDialog(const std::string& text);
