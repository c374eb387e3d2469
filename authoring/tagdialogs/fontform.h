#pragma once
// The font dialog: wraps the page's selection in a FONT element with face, colour and size, or
// in a SPAN element with a style.
#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace auxctrls {
class TFontComboBox;
}

class TFontForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFontForm(QWidget* parent = nullptr);

  void ColorBtnClick();
  void StyleBuilderClick();
  std::pair<std::string, std::string> BuildTags() const;
  void OkBtnClick();

  std::string FStyle;
  QLabel* TitlePanel;
  auxctrls::TFontComboBox* FontBox;
  QLineEdit* ColorEd;
  QPushButton* ColorBtn;
  QSpinBox* FontSzSpn;
  QCheckBox* CSSChk;
  QPushButton* SpeedButton1;
  QLineEdit *CSSClassEd, *IdEd;
  QPushButton *OkBtn, *CloseBtn, *HelpBtn;
};

int RunFontDialog();
