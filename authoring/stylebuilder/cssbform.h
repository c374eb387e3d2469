#pragma once
// The style builder: ticked CSS properties become a declaration list placed into the active page
// as a STYLE attribute, as rules of a document-wide sheet, or as a reference to a .css file. As
// a sub-dialog it only builds the list (FStyleText).
#include "authoring/common/wizardframe.h"
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

// A ticked value with its spin box and unit.
struct TValueRow {
  QCheckBox* Chk;
  QSpinBox* Spn;
  QComboBox* Unit;
  std::string Text() const;  // value + unit
};

class TCSSBForm : public TBuilderWizard {
  Q_OBJECT
 public:
  explicit TCSSBForm(QWidget* parent = nullptr);

  void FormShow();
  void EnableByTag(int tag, bool enable);
  void BuildDeclarations(std::string& text) const;
  // False when the file is missing or the overwrite was refused.
  bool BuildExternalLink(bool doCopy, std::string& text) const;
  void OkBtnClick() override;
  void ChkBtnClick() override;
  void AddBtnClick();
  void ClearBtnClick();
  void MakeRadioClick();
  void BlockLevelClick();

  bool FSubDialog = false;
  bool FDocRules = false;
  std::string FStyleText;
  std::string FSelTag, FTagPrefix, FTagRest;

  QRadioButton *MakeRadio0, *MakeRadio1, *MakeRadio2;
  // Page 1.
  QCheckBox* TagChk;
  QComboBox* TagBox;
  QCheckBox* BlockLevel;
  QTabWidget* Pages;
  QWidget *TextPage, *BoxPage;
  QCheckBox* AlignChk;
  QComboBox* AlignBox;
  QComboBox* IndentBox;
  TValueRow Indent, FontSize, CharTrack, WordTrack;
  QCheckBox* FontChk;
  QComboBox* FontBox;
  QLineEdit *ColorEd, *BgColorEd, *BorderColorEd;
  QCheckBox *ItalicCheck, *BoldCheck, *UndCheck, *BlinkChk, *OverChk, *StrCheck;
  TValueRow Width, Height, Left, Top, PadLeft, PadRight, PadTop, PadBottom;
  QCheckBox* BorderChk;
  QComboBox *BorderBox, *BorderThinBox;
  QCheckBox* AbsoluteChk;
  QComboBox* PositionBox;
  QCheckBox* UnvisChk;
  // Page 2.
  QCheckBox* ElChk;
  QComboBox* ElBox;
  QButtonGroup* SelectorGroup;
  QRadioButton *ClassChk, *IDChk;
  QLineEdit *ClassEd, *IDEd;
  QPushButton *AddBtn, *ClearBtn;
  QPlainTextEdit* Memo1;
  QCheckBox* ToStyleChk;
  // Page 3.
  QLineEdit* CSSFileEd;
  QPushButton *CSSBrowsBtn, *ViewSrcBtn;
  QCheckBox *CopyChk, *ImportChk;

 protected:
  void showEvent(QShowEvent* event) override;
  int HelpContext() const override;

 private:
  QWidget* BuildWelcomePage();
  QWidget* BuildInlinePage();
  QWidget* BuildTextPage();
  QWidget* BuildBoxPage();
  QWidget* BuildDocLevelPage();
  QWidget* BuildFromFilePage();
  TValueRow ValueRow(QWidget* page, const char* name, const char* caption, int min, int max,
                     const QStringList& units, const QString& unit, int groupTag);
  QLineEdit* ColorEdit(QWidget* page, const char* name, const char* caption, int groupTag);
  void InsertInline(const std::string& declarations);
  bool FShown = false;
};

// FSelTag, FTagPrefix and FTagRest of a selected text.
struct TSelectedTag {
  std::string Tag, Prefix, Rest;
};
TSelectedTag SplitSelectedTag(const std::string& text);

// The text lower-cased with the user's lower-case option, upper-cased without.
std::string CaseByTagOption(const std::string& text);

// Opens the builder on the text selected in the active page; the modal result.
int RunStyleBuilder(const std::string& text);
