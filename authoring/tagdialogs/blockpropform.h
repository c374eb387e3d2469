#pragma once
// The block dialog: wraps the page's selection in a paragraph, division or heading with an
// alignment or a style, a class, an ID and a tooltip.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TBlockPropForm : public QDialog {
  Q_OBJECT
 public:
  // tag: "P", "DIV", "H1".."H6", or "H" for a heading whose level the user chooses.
  explicit TBlockPropForm(const std::string& tag, QWidget* parent = nullptr);

  void FormShow();
  void StyleBuilderBtnClick();
  // The opening and closing tags of the dialog's values.
  std::pair<std::string, std::string> BuildTags() const;
  void OkBtnClick();

  std::string FTag;
  std::string FStyle;
  QLabel* TitlePanel;
  QComboBox* AlignBox;
  QLabel* HeaderLbl;
  QSpinBox* HeadSpn;
  QCheckBox* CSSChk;
  QPushButton* StyleBuilderBtn;
  QLineEdit *CSSClassEd, *IdEd, *TitleEd;
  QPushButton *OkBtn, *CloseBtn, *HelpBtn;
};

// Creates, shows modally and releases the dialog; the modal result.
int RunBlockDialog(const std::string& tag);
