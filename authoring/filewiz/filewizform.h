#pragma once
// The HTML file wizard: writes one new HTML page from the user's head choices (title, META
// lines, DOCTYPE, charset, templates) and a body decoration given as CSS rules or BODY
// attributes. In project mode the decoration starts from a root's or the project's, the page
// becomes a file of the preset place, and a style sheet or background picture outside the
// project is brought in. Callers preset the public fields, then show it modally, or call
// FormShow and GenerateHTMLFile without showing it.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class TbxfFontNameComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class TDecoration;
class TDir;
class TProjectRoot;
class TUnit;

struct THtmlWizardRequest;

class TFileWizForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFileWizForm(QWidget* parent = nullptr);
  ~TFileWizForm() override;

  void FormShow();
  // True when the page was written.
  bool GenerateHTMLFile();
  void BuildDecorationStyle(std::string& text) const;
  void LoadDecoration(const TDecoration& decoration);
  // False when the user refused to overwrite a file beside the page.
  bool PrepareStyleSheetFile();
  bool PrepareBackgroundPicture();
  void WriteSamplePage();
  void SaveDoctypeHistory();

  void NextBtnClick();
  void BackBtnClick();
  void CancelBtnClick();
  void HelpBtnClick();
  void PreviewBtnClick();
  void UseCSSChkClick();
  void CSSinFileChkClick();
  void ExportCSSChkClick();
  void NoDecorChkClick();
  void ImportBoxChange();
  void Render();
  void CSSfilenameBtnClick();
  void BgPicFnBtnClick();
  void BrowseHeadBtnClick();
  void BrowseBodyBtnClick();
  // Opens the colour dialog on the edit's colour and writes the chosen one back.
  void PickColorInto(QLineEdit* edit);

  // Presets.
  bool FProjectMode = false;
  bool FSilent = false;
  TProjectRoot* FRoot = nullptr;
  TDir* FDir = nullptr;
  std::string FSubDir;
  std::string FTargetPath;
  bool FFinished = false;

  QStackedWidget* Notebook;
  // Page 0.
  QCheckBox* TitleChk;
  QLineEdit* TitleEd;
  QCheckBox* KeyChk;
  QLineEdit* KeyEd;
  QCheckBox* DescrChk;
  QLineEdit* DescrEd;
  QCheckBox* ToHeadChk;
  QLineEdit* ToHeadFnEd;
  QCheckBox* ToBodyChk;
  QLineEdit* ToBodyFnEd;
  QCheckBox* InsDocTypeChk;
  QComboBox* DoctypeBox;
  QCheckBox* InsCharsetChk;
  QComboBox* CharsetNameBox;
  QCheckBox* RefreshChk;
  QSpinBox* RefreshSpn;
  // Page 1.
  QGroupBox* ImportGrp;
  QComboBox* ImportBox;
  QCheckBox* NoDecorChk;
  QGroupBox* GeneralGrp;
  QCheckBox* UseCSSChk;
  QCheckBox* CSSinFileChk;
  QCheckBox* ExportCSSChk;
  QLineEdit* CSSfilenameEd;
  QPushButton* CSSfilenameBtn;
  QTabWidget* DecorTabs;
  TbxfFontNameComboBox* FontNameBox;
  QSpinBox* FontSzEd;
  QComboBox* FontSzBox;
  QLineEdit* TextColorEd;
  QCheckBox* BoldChk;
  QLineEdit* LinkColorEd;
  QLineEdit* VLinkColorEd;
  QLineEdit* ALinkColorEd;
  QLineEdit* HLinkColorEd;
  QPushButton* HLinkColorBtn;
  QCheckBox* UndLinkChk;
  QCheckBox* UndHLinkChk;
  QLineEdit* BgColorEd;
  QLineEdit* BgPicFnEd;
  QComboBox* BgHorizPosBox;
  QComboBox* BgVertPosBox;
  QComboBox* BgRepeatBox;
  QCheckBox* BgFixChk;
  QFrame* RenderPan;
  QLabel* RenLinkLbl;
  QLabel* RenVlinkLbl;
  QLabel* RenALinkLbl;
  QLabel* RenHLinkLbl;
  QLabel* RenTextLbl;
  // Buttons.
  QPushButton* BackBtn;
  QPushButton* NextBtn;
  QPushButton* PreviewBtn;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildDescriptionPage();
  QWidget* BuildDecorationPage();
  QWidget* BuildTextTab();
  QWidget* BuildLinksTab();
  QWidget* BuildBackgroundTab();
  QLineEdit* ColorEdit(const char* name, const char* text, const char* buttonName,
                       QPushButton** button = nullptr);
  void FillDoctypeBox();
  std::string BuildPage();
  // The page's bytes in the charset its META names (the text is Windows-1251).
  std::string PageBytes(const std::string& text) const;
  std::string CssRules() const;
  std::string PictureRef() const;
  std::string StyleSheetRef() const;
  std::string TemplateText(const QCheckBox* check, const QLineEdit* edit) const;
  void AddPageUnit();
  void HangPage();
  std::string BesidePage(const std::string& name) const;
  void AddSheetUnit(const std::string& path);

  std::string FHeadDir;        // where the template dialogs start
  std::string FPictureDir;     // where the picture and style-sheet dialogs start
  std::string FBgPicLink;      // the picture's link made by the project placement
  TUnit* FPageUnit = nullptr;  // the page's project file while it is written
  bool FSampleWritten = false;
  int FLastRefresh = 0;
  QList<QWidget*> FCssOnly;  // enabled only with style sheets
};

// Creates the wizard with the request's presets, shows it modally (or prepares and writes the
// page without showing it) and releases it: see HtmlWizardLauncher.
int RunFileWizard(const THtmlWizardRequest& request);
