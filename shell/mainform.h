#pragma once
// The main window: editor pages in tabs, the project tree, the message list, menus and toolbars
// built on the command registry, and the program's start-up and exit order.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/search/search.h"
#include "project/mainwindow.h"
#include "shell/palette/tagpalette.h"
#include "shell/textcmds/texttransforms.h"
#include "shellapi/shellservices.h"

class QLabel;
class QListWidget;
class QSplitter;
class QTabWidget;
class QTreeWidgetItem;
class TAllCmd;
class TConsolePanel;
class TAppOnwer;
class TCurrentUser;
class TMainWindowOpt;
class TMemIniFile;
class TProject;
class TProjTree;
class TSysUser;
class TCommandRegistry;
class TCommandItems;
class TbxBar;
class TbxBarButton;
class TbxBarImageCombo;
class TbxBarFramework;
class TbxBarExtItems;
class TbxBarListItem;
class TbxBarManager;
class TbxBarPopupMenu;
class TCustombxBarSubItem;
class TToolbarWindowHost;
class TPageHighlighters;
class TImagePreview;
class TEditorStyleMenu;
namespace capture {
class TScreenCapture;
}
class TCodeCompletionProposal;
class TCodeAutoComplete;
class TPreviewSheet;
struct TNodeRef;

class TMainForm : public QMainWindow, public IMainWindow, public IShellServices {
  Q_OBJECT

 public:
  // FormCreate runs here; the arguments are opened by the start timer.
  explicit TMainForm(std::vector<std::string> arguments = {});
  ~TMainForm() override;

  // ---- Start-up and exit ----
  // The first showing restores the stored placement first.
  void setVisible(bool visible) override;
  void FormShow();
  void Timer1Timer();
  bool StartDone() const { return FStartDone; }
  // Tag palette and script console (mainform_palette.cpp).
  void BuildTagPalette();
  void FreeTagPalette();
  void TagButtonClick(int commandId);
  void RunConsole();
  TConsolePanel* Console() const { return FConsole; }
  TTagPalette& TagPalette() const { return *FTagPalette; }
  // The close question: true when the window may close.
  bool FormCloseQuery();
  void FormClose();
  void AppEventsActivate();
  void AppEventsDeactivate();
  void CloseProjectTree();

  // ---- IMainWindow ----
  int PageCount() const override;
  IEditorPage* EditorAt(int index) const override;
  TMyEdit* EditorOfUnit(const TUnit& unit) const override;
  int FindPageByFileName(const std::string& fileName) const override;
  bool OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex) override;
  bool GetSelectedText(std::string& text) const override;
  IProjectTree& ProjTree() override;
  void SetRecentProjects(const std::vector<std::string>& items) override;
  void SetRecentFiles(const std::vector<std::string>& items) override;
  void AddMessageLine(const std::string& text, std::unique_ptr<TMessObj> place) override;
  int InternalImageCount() const override;
  QImage InternalImage(int index) const override;
  int NavPaneWidth() const override;
  int ImagePanelHeight() const override;

  // ---- Page services ----
  TMyEdit* PageEditor(int index) const override;
  TMyEdit* ActiveEditor() const override;
  void OpenDocument(const std::string& fileName) override;
  bool SaveEditor(TMyEdit* editor, bool asTemp) override;
  bool SaveEditorAs() override;
  bool ClosePage(TMyEdit* editor, bool ask, bool discard) override;
  void InsertTagPair(const std::string& openTag, const std::string& closeTag, int mode,
                     int caretBack, bool withSelection) override;
  void MoveCaretBy(int dx, int dy) override;
  void InsertColor(const std::string& tag) override;
  TMyEdit* NewEditorPage();
  bool LoadEditorFile(TMyEdit* editor, const std::string& fileName);
  bool SaveAllPages(bool skipOutside) override;
  void SetActivePage(TMyEdit* editor);

  // ---- Project tree look-ups ----
  QTreeWidgetItem* FindRootNodeById(int rootId) const override;
  QTreeWidgetItem* FindUnitNode(int unitIndex, int rootIndex) const override;
  QTreeWidgetItem* FindRootNode(int rootIndex) const override;
  QTreeWidgetItem* FindFolderNode(int rootIndex, const std::string& folder) const override;
  QTreeWidgetItem* FindLocationNode(int rootIndex, const std::string& folder,
                                    const std::string& subFolder) const override;
  void AddMessage(const std::string& text, const std::string& fileName, int column, int line,
                  int unitIndex, int rootIndex) override;
  void ShowSource(const std::string& text) override;
  bool ReloadPage(TMyEdit* editor) override;
  void ShowMessageList() override;

  // ---- Commands (handlers bound in mainform_commands.cpp) ----
  void NewBlankFMClick();
  void OpenFileMClick();
  void OpenProjectFileMClick();
  void OpenRescent(const std::string& fileName);
  void CloseFileMClick();
  void CloseAllFileMClick();
  void SaveFileMClick();
  void SaveAllFileMClick();
  void SaveAsFileMClick();
  void PrintFileMClick();
  void WWBtnClick();
  void Sendfile1Click();
  // Publishing to servers (mainform_publish.cpp).
  void FTPConnectClick();
  void FTPListMClick(const std::string& entry);
  // The "FTP servers" entries of "Send &To".
  void SetFtpServers(const std::vector<std::string>& names);
  void ExitFileMClick();
  void SaveProjMClick();
  void SaveProjectAsFileMClick();
  void CloseProjMClick();
  bool CloseProject(bool save);
  // Asks to close the open project before another opens; true when none is open any more.
  bool CloseProjectForAnother();
  void ShowGutterBtnClick();
  void ShowLineNumbersBtnClick();
  void ShowHiddenCharBtnClick();
  void AddIndentBtnClick();
  void UnIndentBtnClick();
  void HLComboDXChange(int item);
  void SwapTabPosBtnClick();
  void ToolbarToggleClick(const std::string& barName);
  // The bars' customizing mode, with its dialog.
  void ShowTBPrefsMClick();
  void ContentsHelpMClick();
  void HelpcontextClick();
  void WebHelpMClick();
  void ProjTreeDblClick();
  void ProjTreeKeyDelete();
  void RemoveUnit1Click();
  void Removefolder1Click();
  void Sortnode1Click();
  void ProjectMenuTreeCommand(const std::string& commandId);
  bool SelectMenuNode(QTreeWidgetItem* node);
  void RunTreeLauncher(const std::string& launcher);
  // Root commands outside the tree menu (mainform_roots.cpp).
  void PropRootProjectMClick();
  void RemoveRootMClick();
  // "&Remove Root..." for a root node; other nodes do nothing.
  void RemoveRootNode(QTreeWidgetItem* node);
  // The root id a node stands for: a file's root, or the root the node hangs under.
  static int RootIdOfNode(QTreeWidgetItem* node);
  void MessListDblClick(int row);
  void ValidateMClick();
  int FValidateTimeoutMs = 30000;
  // Replaces the selection (asked: the whole page) by its transform, as one undo step.
  void TransformSelection(const TTextTransform& transform);
  // Converts the selection, or (asked) the whole page's text, which marks the page modified.
  void ConvertPageCodePage(const TTextTransform& convert);
  void PasteEditMClick();
  // The editor's question before each replacement of a replace with confirmation.
  void EditReplaceText(TMyEdit& editor, const std::string& search, TCodeReplaceAction& action);
  // Clipboard and undo commands (mainform_editcmds.cpp).
  void UndoEditMClick();
  void RedoEditMClick();
  void CopyEditMClick();
  void CutEditMClick();
  void DeleteEditMClick();
  void SelectAllEditMClick();
  // ---- Preview and the browser window (mainform_preview.cpp) ----
  // Show: a failed temporary save stops, an untitled page is shown by its temporary copy.
  // Run: the page is handed on even when its temporary save failed; an untitled page is not.
  enum class TPrepareMode { Show, Run };
  // The address the active page is shown at: written first when modified or untitled, published
  // first when the settings say so, expanded into a copy when server-side includes are on.
  bool PreparePage(TPrepareMode mode, std::string& address);
  // The prepared address mapped to the local web server ("Redirect to Local HTTP").
  std::string LocalAddress(const std::string& prepared) const;
  void ParentPagesChange(int index);
  void SwapSrcPrevBtnClick();
  void IntBrowseToolMClick();
  void LocalModeTMClick();
  TPreviewSheet* Preview() const { return FPreview; }
  // ---- Outside programs (mainform_external.cpp) ----
  void OverBr2MClick(int tag);
  void OverApp2MClick(int tag);
  void RebuildRunWithMenus();
  // A wizard's "Preview...": "Browse with" at the point opens the sample page.
  void PreviewSample(const QPoint& at, std::function<void()> write);
  void TemplateToolsMClick();
  void TagsToolsMClick();
  void FTPToolsMClick();
  void SaveAsTemplFileMClick();
  void SentEmailDXClick();
  void SendDiskADXClick();
  int FSamplePreview = 0;
  std::function<void()> FSampleWriter;  // writes the sample page of the wizard asking
  bool FTreeMenuOpen = false;
  // Enable rules of the File and Project menus, run when a menu opens and when the page or the
  // project changes.
  void UpdateMenuStates();
  // Typing aids of the page (mainform_typing.cpp): the completion popup and AutoText.
  void LoadCompletion(TMyEdit* editor);
  void SetupAutoText(TMyEdit* editor);
  // The lines of the language's AutoText file, none when there is no file.
  std::optional<std::vector<std::string>> LoadAutoTextList(int langIndex, bool allowDefault) const;
  void CodeCompletionBtnClick();
  void AutoTextBtnClick();
  void TagCompletionBtnClick();
  TCodeCompletionProposal& CodeCompletion() const { return *FCodeCompletion; }
  TCodeAutoComplete* AutoText() const { return FAutoText.get(); }

  // ---- Views, bars and menu state (shell/views/) ----
  void ShowStatusMClick();
  void ShowDebugTBMClick();
  void ShowClipsTBMClick();
  void ShowProjTreeImgTBMClick();
  void NextPage1Click();
  void Prevpage1Click();
  void XPTBMClick();
  void EditorModeClick(int language);
  // A root or mirror command's dialog, for the root of the tree menu's node.
  void RunRootLauncher(const std::string& launcher);
  // Reads the bars' visibility (the user may have closed one by hand) into the user's values
  // and checks the toggles from them.
  void ToolbarsViewMPopup();
  void ViewMenuPopup();
  void EditorStylesFSMPopup();
  void BGColorBoxChange();
  // Shows the tree menu's items that apply to the node.
  void ProjTreeMenuItems(QTreeWidgetItem* node);
  void ProjTreeClick();
  TImagePreview* ImagePreview() const { return ImgPan_; }
  TEditorStyleMenu& EditorStyleMenu() const { return *FEditorStyle; }
  TbxBarPopupMenu* EditPopup() const;
  TbxBarPopupMenu* PagesPopup() const;
  TbxBarPopupMenu* TreePopup() const;
  TbxBarImageCombo* EditorModeBox() const;

  // ---- Insert commands (shell/insert/) ----
  void Createlink1Click();
  void InsertURL1Click();
  void InsFullURLTMClick();
  void Insertimage1Click();
  void InsertStyle1Click();
  void InstTextFFMClick();
  void InsClipImgMClick();
  void CapDesktopMClick();
  void CapWinMClick();
  void CapAreaMClick();
  void ScanImgMClick();
  // 1: the clipboard's picture, 2: the image preview's.
  void InsertGrabbedImage(int mode);
  capture::TScreenCapture& ScreenCap() { return *FScreenCap; }

  // ---- Controls, for the commands and for tests ----
  TCommandRegistry& Commands() const { return *FCommandRegistry; }
  TbxBarManager& BarManager() const { return *FBarManager; }
  TToolbarWindowHost& BarWindows() const { return *FBarWindows; }
  // A command's button, a bar by its name, a menu by its path ("File/Send &To") or a popup's
  // sub-menu by its id, a list or combo of the design by its name; nullptr for none.
  TbxBarButton* Action(const std::string& id) const;
  TbxBar* Bar(const std::string& name) const;
  TCustombxBarSubItem* MenuOf(const std::string& name) const;
  TbxBarListItem* ListOf(const std::string& name) const;
  TProjTree* Tree() const { return ProjTree_; }
  QListWidget* MessList() const { return MessList_; }
  QLabel* StatusPanel(int index) const { return StatusPanels_[index]; }
  // A note in the status line for a while, over the panels.
  void ShowStatusNote(const std::string& text);
  QTreeWidgetItem* FTreeMenuNode = nullptr;
  bool FSuppressActivation = true;
  // The name the login window took; empty when no login was asked.
  std::string FLoginName;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The command registry bound to this window's handlers, and its actions, menus and bars.
  void CreateCommands();
  void BindCommands(TCommandRegistry& commands);
  void FormCreate();
  void BuildLayout();
  // The bar manager from the command design, its edge docks around the client area.
  void CreateBars(QWidget* client);
  // The user's stored bar layout over the design; a damaged one leaves the design, with a
  // message.
  void LoadBarLayout();
  void SaveBarLayout();
  void HideEmptyBarsAtFirstStart();
  void TakeOverEarlierVersion();
  void RestorePlacement();
  void LoadUserProfile();
  void ApplyViewState();
  void SetUpViews();
  void ShowEditorMode(int item);
  void ApplyViewsState();
  void WireEditorViews(TMyEdit* editor);
  void LinkPopupMenu(QWidget* control, TbxBarPopupMenu* menu);
  // The Options dialog's hooks into this window (shell/views/optionshooks.cpp).
  void ConnectOptionsHooks();
  void ApplyOptionsView(const TMainWindowOpt& options);
  // The node an insert command works on: the tree menu's node made the selection again.
  QTreeWidgetItem* InsertNode();
  void ReplaceSelectionByAddress(TMyEdit& page, const TNodeRef& node, const std::string& address);
  void InsertCapture(const std::function<bool()>& capture);
  void RunStartAction();
  void ShowTipsByMode();
  void CreateConsoleAndPalette();
  void CreateCodeCompletion();
  void SetNavWidth(int width);
  void ShowProjectSheet(bool shown);
  void AfterProjectChange();
  void WireEditor(TMyEdit* editor);
  void EditOnKeyDown(TMyEdit* editor, int& key);
  void EditOnKeyPress(TMyEdit* editor, char& key);
  bool AutoCloseTag(TMyEdit* editor);
  void TypeSoftBreak(TMyEdit* editor, char& key);
  void EditPagesChange();
  void UpdateStatus(TMyEdit* editor);
  void UpdateTabImage(TMyEdit* editor);
  void ApplyEditorView(TMyEdit* editor);
  // Sets the page's language index and its highlighter.
  void SetEditorLanguage(TMyEdit* editor, int index);
  void FillRecentMenu(const std::string& menuId, const std::vector<std::string>& items);
  bool SaveProjectFile(const std::string& fileName);
  bool CloseEveryPage(bool stopOnCancel);
  // Clears the tree menu's node when it is the node or lies below it.
  void ForgetTreeNode(QTreeWidgetItem* node);
  std::vector<TMyEdit*> Pages() const;
  TLaunchPlace PlaceOfNode(QTreeWidgetItem* node, bool* usable) const;
  std::string OpenDialogFilter() const;
  std::string ExpandedCopy(TMyEdit& editor, const std::string& file);
  bool TreeTarget(std::string& target);
  void RunFromList(bool browser, int tag);
  std::string SaveDialogFilter() const;

  // Bar items are registered before the manager is made and unregistered after it went.
  std::unique_ptr<TbxBarFramework> FBarFramework;
  std::unique_ptr<TbxBarExtItems> FBarExtItems;
  std::vector<std::string> FArguments;
  std::vector<std::string> FTempFiles;
  std::unique_ptr<TAppOnwer> FAppOnwer;
  std::unique_ptr<TAppOnwer> FLoadedOwner;  // the owner settings as read at start
  std::unique_ptr<TSysUser> FSysUser;
  std::unique_ptr<TCurrentUser> FCurrentUser;
  std::unique_ptr<TAllCmd> FAllCmd;
  std::unique_ptr<TTagPalette> FTagPalette;
  TConsolePanel* FConsole = nullptr;
  std::unique_ptr<TMemIniFile> FLanguageIni;
  std::unique_ptr<TProject> FProject;
  // The registry goes after what is built on it.
  std::unique_ptr<TCommandRegistry> FCommandRegistry;
  std::unique_ptr<TCommandItems> FCommandItems;
  std::unique_ptr<TPageHighlighters> FHighlighters;
  std::unique_ptr<TEditorStyleMenu> FEditorStyle;
  std::unique_ptr<capture::TScreenCapture> FScreenCap;
  std::unique_ptr<TCodeCompletionProposal> FCodeCompletion;
  std::unique_ptr<TCodeAutoComplete> FAutoText;
  std::string FHelpFile;
  std::string FOpenDlgFolder;
  QTimer Timer1;
  bool FShown = false;
  bool FPlacementRestored = false;
  bool FStartDone = false;
  bool FBarLayoutStored = false;  // the user's bar layout was read at creation
  bool FLoginRefused = false;

  TbxBarManager* FBarManager = nullptr;             // a child of the window
  std::unique_ptr<TToolbarWindowHost> FBarWindows;  // the toolbar windows of the shown bars
  TbxBarPopupMenu* FSamplePopup = nullptr;
  QSplitter* MainSplitter_ = nullptr;
  QTabWidget* NavPages_ = nullptr;
  QWidget* ProjSheet_ = nullptr;
  QWidget* DiskSheet_ = nullptr;
  TImagePreview* ImgPan_ = nullptr;
  TProjTree* ProjTree_ = nullptr;
  QTabWidget* ParentPages_ = nullptr;
  TPreviewSheet* FPreview = nullptr;
  QTabWidget* EditPages_ = nullptr;
  QTabWidget* ConPages_ = nullptr;
  QListWidget* MessList_ = nullptr;
  std::vector<std::unique_ptr<TMessObj>> FMessPlaces;  // one per line; nullptr without a place
  QLabel* StatusPanels_[4] = {};
};

// The main window while it exists.
TMainForm* MainForm();
