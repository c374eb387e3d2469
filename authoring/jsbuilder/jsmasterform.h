#pragma once
// The JavaScript builder: writes a function skeleton of loops, ifs and switches, a SCRIPT element
// linking a .js file, or the code of shipped sample scripts into the active page.
#include "authoring/common/wizardframe.h"
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

// The if and switch controls of one place in the function (start, inside the loop, end).
struct TStatementPlace {
  QCheckBox* IfChk;
  QLineEdit* IfEd;
  QCheckBox* ElseChk;
  QLineEdit* ElseEd;
  QCheckBox* SwChk;
  QLineEdit* SwEd;
  QSpinBox* SwSpn;
  QCheckBox* DefChk;
};

class TJSMasterForm : public TBuilderWizard {
  Q_OBJECT
 public:
  explicit TJSMasterForm(QWidget* parent = nullptr);

  void FormShow();
  // False when a loop is asked for without its type.
  bool BuildFunctionBody();
  // False when the file is missing or its copy was refused.
  bool BuildScriptLink();
  bool CollectCheckedSamples();
  // Takes the header comment out of PreloadMemo.
  void ReadSampleDescription(std::string& description);
  void UpdateEnabling();
  void OkBtnClick() override;
  void ChkBtnClick() override;
  void SamplesListClick();

  // The folder of the sample scripts (with a trailing "\").
  static std::string SamplesFolder();

  QRadioButton *MakeRadio0, *MakeRadio1, *MakeRadio2;
  // Page 1.
  QLineEdit *FNameEd, *InValuesEd, *VarEd;
  QCheckBox* InsLoopChk;
  QComboBox* LoopTypeBox;
  QLineEdit* LoopCondEd;
  QCheckBox *InsIFChk, *InsSwChk;
  TStatementPlace Places[3];
  // Page 2.
  QLineEdit* JSFileEd;
  QPushButton *JSBrowsBtn, *ViewSrcBtn;
  QCheckBox* CopyChk;
  // Page 3.
  QListWidget* SamplesList;
  QPlainTextEdit* DescrBox;
  std::vector<std::string> PreloadMemo;
  // The generated text.
  std::string Memo1;

 protected:
  void showEvent(QShowEvent* event) override;
  int HelpContext() const override { return 1170; }

 private:
  QWidget* BuildWelcomePage();
  QWidget* BuildFunctionPage();
  QWidget* BuildFilePage();
  QWidget* BuildSamplesPage();
  std::string PlaceText(const TStatementPlace& place) const;
  std::string WrappedFunction(const std::string& lineBreak) const;
  bool LoadSample(const std::string& name);
  bool FShown = false;
};

// Opens the builder on the active page; the modal result.
int RunJavaScriptBuilder();
