#pragma once
// The Options dialog: a page tree beside a notebook of eighteen pages, editing working copies of
// the current user and the owner, and the local system settings; Apply makes them live.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "shellapi/runwith.h"
#include "site/options/autotextlist.h"

class QCheckBox;
class QComboBox;
class TbxfFontNameComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QListWidget;
namespace auxctrls {
class TAuxCheckListBox;
}
class QKeySequenceEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;
class TCodeEdit;
class TCodeCustomHighlighter;
class TCodeHighlighterAttributes;
class TColorButton;

class TPrefForm : public QDialog {
 public:
  static constexpr int kPageCount = 18;
  static int HelpContextOfPage(int page);

  explicit TPrefForm(QWidget* parent = nullptr);
  ~TPrefForm() override;

  // Once, when the dialog is first needed: fills every page from the live settings.
  void LoadAllSettings();
  // The user's stored highlighting colours on the main window's highlighters, as Apply leaves
  // them; without the dialog.
  static void ApplyStoredColours(const TEditorOpt& options);
  // Every show: rebuilds the working copies from the live objects and refills every page.
  void FormShow();
  // Writes every page back; each failing step is reported and the others still run.
  void ApplyBtnClick();
  void OkBtnClick();
  void CancelBtnClick();
  void HelpBtnClick();
  void ShowPage(int index);

  void ApplyEditorSettings();
  void ApplyViewSettings();

  // FTP servers page.
  void ScanFtpFolder();
  // ScanFtpFolder keeping the ticks changed since the last Apply.
  void RescanFtpFolderKeepingChecks();
  void RebuildFtpMenu();
  void AddFTPBtnClick();
  void EdFTPBtnClick();
  void DelFTPBtnClick();

  // Highlighting page.
  void EnumerateHl();
  void LangListClick();
  void AttrListClick();
  void ChangeAttr();
  // The highlighter attribute an element row edits; nullptr when no attribute matches.
  static TCodeHighlighterAttributes* AttributeOfRow(const TCodeCustomHighlighter& highlighter,
                                                    int row);

  // File types page.
  void FileTypesListClick();
  void FileExtListClick();
  void ExtModBtnClick();
  void AddExtBtnClick();
  void DelExtBtnClick();

  // Tag palette and components pages.
  void EnumeratePK();
  void RefreshPackList();
  void PackChkBoxClick();
  void PackChkBoxClickCheck();
  void AddPkBtnClick();
  void RemovePkBtnClick();
  void PacksPopUpPopup();
  // Exchanges the selected package with the one at the index (the four moves).
  void MovePackage(int to);
  void PackListBoxClick();
  void CompsListClick();
  void CompModBtnClick();
  bool PackagesChanged() const { return FPackagesChanged; }

  // Browsers and Others pages. The live lists are RunWithHooks()'s.
  bool LoadRunWithList(const std::string& suffix);
  void AutoDetectBrowsers();
  void Button4Click();
  void AddRunRow(QTreeWidget* list, bool* changed);
  void EditRunRow(QTreeWidget* list, bool* changed);
  std::vector<TRunWithEntry> RunRows(const QTreeWidget* list) const;

  // AutoText and code-assistant pages.
  void LangListACClick();
  void ACKeyListClick();
  void ACUpgBtnClick();
  void ACAddBtnClick();
  void ACDelBtnClick();
  void SaveAutotextList();
  void LangListCAClick();
  void CASaveBtnClick();
  void CADelBtnClick();

  // Users and Administrator pages' browse buttons.
  void SpeedButton1Click();
  void BrowsePathBtnClick();

  TCodeCustomHighlighter* DialogHighlighter(int language) const;
  const TCurrentUser& WorkUser() const { return *FUser; }
  const TAppOnwer& WorkOwner() const { return *FOwner; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildFrame();
  void BuildButtonRow();
  void BuildGeneralPages();
  void BuildEditorPage();
  void BuildHighlightingPage();
  void BuildFtpPage();
  void BuildFileTypesPage();
  void BuildPackagePages();
  void BuildRunWithPages();
  void BuildAutoTextPages();
  void FillFileTypesPage();
  void ShowExtList(int selected);
  void StoreVisibleExts();
  void AddRunItem(QTreeWidget* list, const TRunWithEntry& row, int index);
  void FillRunList(QTreeWidget* list, const std::vector<TRunWithEntry>& rows);
  void FillRunWithPages();
  void ApplyRunWithLists();
  void ApplyPackages();
  void FillAutoTextLanguages();
  void FillKeyList(int selected);
  QWidget* Page(int index) const;
  QVBoxLayout* PageLayout(int index) const;

  void MakeWorkingCopies();
  void FillAllPages();
  void FillSyntaxData();
  void UpgSyntaxData();
  void FillUserData();
  void UpgUserData();
  // The working person is the session's administrator (logged in as the owner, not whoever the
  // editable user name names), whose password both user pages show and set.
  bool OwnerWorking() const;
  // The owner's password set on one page only is the one of both.
  void ShareOwnerPassword();
  void FillAdminData();
  void UpgAdminData();
  void FillViewChecks(const TMainWindowOpt& options);
  void UpgAppearanceData();
  void FillSystemPage();
  void UpgSystemPage();
  void FillEditorPage();
  void UpgEditorPage();
  void UseXHTMLChkClick();
  void DoctypeBoxCloseUp();
  void ChangeDefAttr();
  void BreakFileChkClick();
  void RunStep(const std::function<void()>& step);

 public:
  // Controls by the names the dialog's pages give them.
  QTreeWidget* PrefTree = nullptr;
  QStackedWidget* PropBook = nullptr;
  QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *ApplyBtn = nullptr, *HelpBtn = nullptr;
  // Program page.
  QCheckBox *ConsoleChk, *StatusChk, *ImgChk, *XPChk, *FileToolChk, *EditToolChk, *BrowsToolChk,
      *ProjToolChk, *ComponentChk;
  std::array<QRadioButton*, 8> StartRadios{};
  QCheckBox *AppUserSaveChk, *SysUserSaveChk, *CUserSaveChk;
  // Syntax page.
  QCheckBox *UseXHTMLChk, *LowercaseChk, *MostCSSChk, *CopyObjChk, *InsDocTypeChk, *InsDTDChk,
      *InsTitleChk, *InsKeyWordsChk, *InsDescriptChk, *InsCharsetChk, *AdvHlChk;
  QComboBox *DoctypeBox, *DTDBox, *CharsetNameBox, *LangBox;
  // System page.
  QCheckBox *FastWebChk, *ReduceHTMLChk, *ESIChk, *Style4041Chk, *BackupChk;
  QRadioButton *AlwaysESIChk, *UploadESIChk;
  QLineEdit *LocalURLEd, *LocalDirEd;
  QComboBox* BuffSzBox;
  // Users and Administrator pages: first name .. password in the profile's order.
  std::array<QLineEdit*, 13> UserEds{}, AdmEds{};
  QLineEdit *UserPrefFolderEd, *ConfFileNameEd;
  QCheckBox *AdmSecureChk, *AdmHostChk, *AdmAllProfChk;
  QWidget* AdminPanel = nullptr;
  // Editor page.
  TColorButton *DefBgColorBox, *DefFgColorBox;
  TbxfFontNameComboBox* DefFontNameBox;
  QSpinBox *DefFontSizeSpn, *RightEdgeSzSpn;
  QComboBox *DefFontStyleBox, *DefFontCharsetBox;
  QCheckBox *RightEdgeChk, *BeakLineChk, *BreakFileChk, *TabStopChk, *Tab2SpChk,
      *ArrowGoNextLineChk;
  TCodeEdit* SampleEd = nullptr;
  // Highlighting page.
  QListWidget *LangList, *AttrList;
  QComboBox* FontStyleBox;
  TColorButton *BgColorBox, *FgColorBox;
  TCodeEdit* CustSampleEd = nullptr;
  QLabel* NoAttrLabel = nullptr;
  // FTP servers page.
  QTreeWidget* lvFTP = nullptr;
  QPushButton *AddFTPBtn, *EdFTPBtn, *DelFTPBtn;
  QCheckBox* FTPPassiveChk;
  QPushButton* RescanBtn = nullptr;  // hidden, bound to nothing
  // File types page.
  QListWidget *FileTypesList, *FileExtList;
  QLineEdit *ExtEd, *ExtContentEd;
  QCheckBox *DefExtChk, *DefAppChk, *AddMenuChk;
  QPushButton *ExtModBtn, *AddExtBtn, *DelExtBtn;
  // Tag palette and components pages.
  auxctrls::TAuxCheckListBox* PackChkBox;
  QPlainTextEdit* PackDescrMemo;
  QLineEdit* PackFileNameEd;
  QPushButton *EditPkBtn, *AddPkBtn, *RemovePkBtn, *NewPkBtn;
  QMenu* PacksPopUp;
  QAction *MoveUp1, *MoveDown1, *MoveTop1, *MoveBottom1;
  QListWidget *PackListBox, *CompsList;
  QKeySequenceEdit* HotKeyEd;
  QLineEdit *ShortNameEd, *LongNameEd;
  QPlainTextEdit* MacroMemo;
  QPushButton* CompModBtn;
  // Browsers and Others pages.
  QTreeWidget *lvBrowsers, *lvApps;
  QPushButton *AddBrowsBtn, *EdBrowsBtn, *DelBrowsBtn, *Button4, *AddAppBtn, *EdAppBtn, *DelAppBtn;
  // AutoText and code-assistant pages.
  QListWidget *LangListAC, *ACKeyList, *LangListCA;
  QLineEdit *KeywACEd, *DescrACEd, *KeywCAEd;
  TCodeEdit* ACMemo;
  QPlainTextEdit* CAListEd;
  QPushButton *ACUpgBtn, *ACAddBtn, *ACDelBtn, *CASaveBtn, *CADelBtn;
  // Users and Administrator pages.
  QToolButton *SpeedButton1, *BrowsePathBtn;

 private:
  std::unique_ptr<TCurrentUser> FUser;
  TEditorOpt* FEditorOpt = nullptr;
  // The font name the editor page showed when filled: a name the box cannot show (not
  // installed) stays in the options until the user picks another.
  std::string FShownEditorFont;
  std::unique_ptr<TAppOnwer> FOwner;
  std::vector<std::unique_ptr<TCodeCustomHighlighter>> FHighlighters;
  TCodeCustomHighlighter* FCurHighlighter = nullptr;
  TFontOpts* FCurFontOpts = nullptr;
  TFontOpt* FCurFontOpt = nullptr;
  TCodeHighlighterAttributes* FCurAttribute = nullptr;
  bool FFtpChanged = false;
  // The file types page's rows: the selected type's extensions as shown.
  TFileExtOpts FVisibleExts;
  std::vector<int> FCommandIndexes;
  bool FPackagesChanged = false;
  bool FBrowsersChanged = false;
  bool FAppsChanged = false;
  std::vector<TACitem> FACItems;
  bool FDoctypeChanged = false;
  bool FFilling = false;
};
