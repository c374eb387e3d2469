#pragma once
// The main window: it composes the editor pages in tabs, the project tree, the message list,
// the bars and menus built on the command registry, the tag palette and the status line, and
// serves the model and the dialogs through their interfaces. The commands live in groups of
// their own (shell/commands/), the start-up and exit order in TWindowLife.
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "project/mainwindow.h"
#include "shell/mainlayout.h"
#include "shellapi/shellservices.h"

class QLabel;
class QListWidget;
class QTreeWidgetItem;
class TbxBar;
class TbxBarButton;
class TbxBarManager;
class TCommandItems;
class TCommandRegistry;
class TCustombxBarSubItem;
class TEditorPages;
class TImagePreview;
class TMainBars;
class TMainCommands;
class TMainViews;
class TMessagePane;
class TPageHighlighters;
class TPreviewSheet;
class TProjectSession;
class TProjTree;
class TTypingAids;
class TWindowLife;
struct TConsoleHooks;

class TMainForm : public QMainWindow, public IMainWindow, public IShellServices {
  Q_OBJECT

 public:
  // The window is built and the settings read; the arguments are opened by the start timer.
  explicit TMainForm(std::vector<std::string> arguments = {});
  ~TMainForm() override;

  // The first showing restores the stored placement first.
  void setVisible(bool visible) override;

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

  // ---- IShellServices ----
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
  QTreeWidgetItem* FindRootNodeById(int rootId) const override;
  QTreeWidgetItem* FindUnitNode(int unitIndex, int rootIndex) const override;
  QTreeWidgetItem* FindRootNode(int rootIndex) const override;
  QTreeWidgetItem* FindFolderNode(int rootIndex, const std::string& folder) const override;
  QTreeWidgetItem* FindLocationNode(int rootIndex, const std::string& folder,
                                    const std::string& subFolder) const override;
  void AddMessage(const std::string& text, const std::string& fileName, int column, int line,
                  int unitIndex, int rootIndex) override;
  void ShowSource(const std::string& what, const std::string& text) override;
  bool SaveAllPages(bool skipOutside) override;
  bool ReloadPage(TMyEdit* editor) override;
  void ShowMessageList() override;

  // ---- Parts, for the commands' owner and for tests ----
  TCommandRegistry& Commands() const { return *FCommandRegistry; }
  TbxBarManager& BarManager() const;
  // A command's button, a bar by its name, a menu by its path ("File/Send &To") or a popup's
  // sub-menu by its id; nullptr for none.
  TbxBarButton* Action(const std::string& id) const;
  TbxBar* Bar(const std::string& name) const;
  TCustombxBarSubItem* MenuOf(const std::string& name) const;
  TProjTree* Tree() const { return FLayout.ProjTree; }
  QListWidget* MessList() const { return FLayout.MessList; }
  QLabel* StatusPanel(int index) const { return FLayout.StatusPanels[index]; }
  TPreviewSheet* Preview() const { return FLayout.Preview; }
  TImagePreview* ImagePreview() const { return FLayout.ImgPan; }
  TMainBars& Bars() const { return *FBars; }
  TEditorPages& Pages() const { return *FPages; }
  TProjectSession& Session() const { return *FSession; }
  TMessagePane& Messages() const { return *FMessages; }
  TTypingAids& Typing() const { return *FTyping; }
  TMainViews& Views() const { return *FViews; }
  TMainCommands& MainCommands() const { return *FCommands; }
  TWindowLife& Life() const { return *FLife; }
  // Enable rules of the menus, run when a menu opens and when the page or the project changes.
  void UpdateMenuStates();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Keys, drops and the replace question of a new page.
  void WirePage(TMyEdit& editor);
  // The "FTP servers" entries of "Send &To".
  void SetFtpServers(const std::vector<std::string>& names);
  void FillRecentMenu(const std::string& listName, const std::vector<std::string>& items);
  // What the console's scripts reach of the window.
  TConsoleHooks ConsoleHooks();

  // Declared in the order that frees the parts as the window always did: the bars' items last.
  std::unique_ptr<TMainBars> FBars;
  TMainLayout FLayout;
  std::unique_ptr<TWindowLife> FLife;
  std::unique_ptr<TProjectSession> FSession;
  // The registry goes after what is built on it.
  std::unique_ptr<TCommandRegistry> FCommandRegistry;
  std::unique_ptr<TCommandItems> FCommandItems;
  std::unique_ptr<TPageHighlighters> FHighlighters;
  std::unique_ptr<TEditorPages> FPages;
  std::unique_ptr<TMessagePane> FMessages;
  std::unique_ptr<TMainCommands> FCommands;
  std::unique_ptr<TMainViews> FViews;
  std::unique_ptr<TTypingAids> FTyping;
};

// The main window while it exists.
TMainForm* MainForm();
