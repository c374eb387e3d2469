/*
 * Builds the main window, connects its parts to each other and passes calls on to them. The
 * constructor creates the parts in dependency order and sets the program-wide hooks that lead back
 * to the window; the destructor clears those hooks and takes the widgets apart before the members
 * are freed. In between, an editor, tree or menu event runs a handler set up here, which ends in a
 * part such as FCommands, FSession or FPages. The interface methods are mostly thin calls into
 * FPages, FMessages or the project tree.
 */
#include "shell/mainform.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

#include "bars/items/button.h"
#include "bars/items/subitem.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "barsext/customize/barstringslanguage.h"
#include "platform/desktop/browser.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "shell/commands/commanddesign.h"
#include "shell/commands/commanditems.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/commandtable.h"
#include "shell/commands/formatcommands.h"
#include "shell/commands/maincommands.h"
#include "shell/commands/previewcommands.h"
#include "shell/commands/treecommands.h"
#include "shell/console/consolerun.h"
#include "shell/guard.h"
#include "shell/messages/messagepane.h"
#include "shell/pages/editorpages.h"
#include "shell/pages/pagehighlighters.h"
#include "shell/pictures.h"
#include "shell/preview/ieform.h"
#include "shell/projtree.h"
#include "shell/session/projectsession.h"
#include "shell/startwin/windowlife.h"
#include "shell/textcmds/replacequestion.h"
#include "shell/textcmds/tagpairs.h"
#include "shell/typing/pagekeys.h"
#include "shell/typing/typingaids.h"
#include "shell/views/imagepreview.h"
#include "shell/views/mainbars.h"
#include "shell/views/mainviews.h"
#include "shellapi/optionsview.h"
#include "shellapi/runwith.h"
#include "shellapi/samplepreview.h"
#include "site/options/runwithstore.h"
#include "site/publishfile.h"

namespace {
// Set at the start of the constructor and cleared by the destructor, so MainForm() gives nullptr
// before and after the window's life.
TMainForm* gMainForm = nullptr;
}  // namespace

TMainForm* MainForm() { return gMainForm; }

// Many parts keep to references of parts built earlier, so these statements cannot be reordered
// freely. The handlers instead read members such as FCommands, FTyping and FLife at the time they
// run, which lets them be set up before those members exist. The member must be there by the time
// the event arrives.
TMainForm::TMainForm(std::vector<std::string> arguments) : FBars(std::make_unique<TMainBars>()) {
  setObjectName("MainForm");
  // The window is published before its panes and parts are built, so code that runs during
  // construction already finds it. Its members are still null at that point.
  gMainForm = this;
  Shell() = this;
  Program().MainWindow = this;
  // The bar framework's texts are translated before the bars are built: some items keep the
  // texts they read at creation.
  std::unique_ptr<TMemIniFile> languageIni = OpenLanguageFile("Russian.ini");
  if (languageIni) InstallBarStringsTranslation(*languageIni);

  FLayout = TMainLayout::BuildPanes(*this);
  FHighlighters = std::make_unique<TPageHighlighters>();
  // The hooks reach FTyping and FViews, both created further down, so no page may be opened before
  // the constructor gets past them.
  FPages = std::make_unique<TEditorPages>(
      *this, FLayout, *FHighlighters,
      TPageHooks{[this](TMyEdit& editor) { WirePage(editor); },
                 // The editor's menu on a right click, once the editor is on the form.
                 [this](TMyEdit& editor) {
                   FBars->LinkPopupMenu(&editor, FBars->Popup(kEditPopup),
                                        [this] { UpdateMenuStates(); });
                 },
                 [this](TMyEdit* editor) {
                   FTyping->LoadCompletion(editor);
                   FTyping->SetupAutoText(editor);
                 },
                 [this] { UpdateMenuStates(); }});
  FSession = std::make_unique<TProjectSession>(FLayout, *FPages, [this] { UpdateMenuStates(); });
  // This has to come before FBars->Create: the callback given there reports a damaged bar layout
  // through AddMessage, which goes straight to FMessages.
  FMessages = std::make_unique<TMessagePane>(*FLayout.MessList, *FPages, *FSession);
  FBars->Create(*this, FLayout.MainSplitter, [this] {
    AddMessage("Сохраненное расположение панелей повреждено: восстановлено исходное."_w, "", 0, 0,
               -1, -1);
  });
  FLayout.AddStatusPanels(*this);

  TProjTree* tree = FLayout.ProjTree;
  connect(FLayout.ClearMessages, &QPushButton::clicked, this, [this] { FMessages->Clear(); });
  connect(FLayout.EditPages, &QTabWidget::currentChanged, this,
          [this](int) { FPages->EditPagesChange(); });
  connect(FLayout.ParentPages, &QTabWidget::currentChanged, this, [this](int index) {
    RunGuarded([&] { FCommands->Preview().ParentPagesChange(index); });
  });
  FBars->LinkPopupMenu(FLayout.EditPages->tabBar(), FBars->Popup(kPagesPopup),
                       [this] { UpdateMenuStates(); });
  connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { FCommands->Tree().OpenNode(); });
  tree->OnDeleteKey = [this] { FCommands->Tree().DeleteKey(); };
  // The order counts: the node under the pointer becomes the target, the flag is raised before the
  // selection moves, so a reaction to the selection change already sees an open menu, and the
  // items and their states are brought up to date before the popup appears.
  connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& at) {
    if (!Program().CurrentProject) return;
    tree->MenuNode = tree->itemAt(at);
    // A click on the empty part of the tree gives no item. MenuNode is then left null and no menu
    // opens.
    if (!tree->MenuNode) return;
    tree->MenuOpen = true;
    tree->setCurrentItem(tree->MenuNode);
    FViews->ProjTreeMenuItems(tree->MenuNode);
    UpdateMenuStates();
    FBars->Popup(kTreePopup)->Popup(tree->viewport()->mapToGlobal(at));
    // The chosen command has run; closed without a choice, the menu leaves no target behind.
    tree->MenuOpen = false;
  });
  OptionsViewHooks().Highlighter = [this](int language) {
    return FHighlighters->ForLanguage(language, false);
  };

  FTyping = std::make_unique<TTypingAids>([this](int item) { FBars->ShowEditorMode(item); });
  FCommandRegistry = std::make_unique<TCommandRegistry>();
  // The registry is filled before the views, the commands and the command items are built on it.
  for (const TCommandDef& definition : CommandTable()) FCommandRegistry->Add(definition);
  // The views and the commands need each other. The views come first and reach FCommands only
  // through a callback; FCommands can then take a plain reference to the finished views.
  FViews = std::make_unique<TMainViews>(
      TMainViews::TParts{*this, FLayout, *FBars, *FCommandRegistry, *FPages, *FTyping,
                         [this] { FLife->SuppressActivation = true; }},
      [this](int item) { FCommands->Format().ModeBoxChange(item); });
  FCommands = std::make_unique<TMainCommands>(
      TCommandContext{*this, *FPages, *FSession, *FViews, *tree, *FCommandRegistry});
  FCommandItems = std::make_unique<TCommandItems>(*FCommandRegistry, FBars->Manager());
  OptionsViewHooks().SetFtpServers = [this](const std::vector<std::string>& names) {
    SetFtpServers(names);
  };
  connect(FLayout.EditPages, &QTabWidget::tabBarClicked, this, [this](int) { UpdateMenuStates(); });

  // Created last of the parts because it takes references to nearly all of them. Both languageIni
  // and arguments are moved away here and must not be used below this point.
  FLife = std::make_unique<TWindowLife>(
      TWindowLife::TParts{*this, *this, FLayout, *FBars, *FCommandRegistry, *FCommandItems, *FPages,
                          *FSession, *FViews,
                          [this](const std::vector<std::string>& names) { SetFtpServers(names); },
                          [this] { return ConsoleHooks(); }},
      std::move(languageIni), std::move(arguments));
  FLife->FormCreate();
  // It captures nothing but the window pointer, so the copy kept in ListsChanged stays usable
  // after the constructor has returned, until the destructor clears it.
  const auto rebuildRunWith = [this] {
    FBars->RebuildRunWithMenus(
        [this](bool browser, int tag) { FCommands->Preview().RunWith(browser, tag); });
    UpdateMenuStates();
  };
  RunWithHooks().Browsers = ReadRunWithList("");
  RunWithHooks().Apps = ReadRunWithList("2");
  RunWithHooks().ListsChanged = rebuildRunWith;
  BrowseWithSamplePopup() = [this](int x, int y, std::function<void()> write) {
    FCommands->Preview().PreviewSample(QPoint(x, y), std::move(write));
  };
  // A previewed page of the open project sees the files beneath its roots.
  BrowserSiteRoots() = [] {
    // The project is looked up at each call, so the answer follows whichever project is open.
    // Without one the list is empty.
    std::vector<std::string> roots;
    if (TProject* project = Program().CurrentProject)
      for (const auto& root : project->Roots) roots.push_back(files::ToNative(root->FullFolder));
    return roots;
  };
  // The hook covers later changes of the lists; the first filling of the menus is done by hand,
  // once both lists have been read.
  rebuildRunWith();
}

// The hooks holding this window are emptied and the signals cut before any widget goes. Deleting a
// page's widget also removes its tab, which is what ends the loop over EditPages. It changes the
// current tab as well, and with the signals still connected that would call EditPagesChange in the
// middle of the teardown.
TMainForm::~TMainForm() {
  FLife->StopTimer();
  delete IEForm();
  RunWithHooks().ListsChanged = nullptr;
  BrowseWithSamplePopup() = nullptr;
  BrowserSiteRoots() = nullptr;
  // The controls outlive the members their handlers use: they are cut off first.
  for (QObject* child : findChildren<QObject*>())
    QObject::disconnect(child, nullptr, this, nullptr);
  FBars->Destroy();
  // Pages go before the project and the settings they point into.
  while (FLayout.EditPages->count() > 0) delete FLayout.EditPages->widget(0);
  FLayout.ProjTree->clear();
  Program().CurrentProject = nullptr;
  Program().MainWindow = nullptr;
  OptionsViewHooks().Highlighter = nullptr;
  OptionsViewHooks().SetFtpServers = nullptr;
  // Cleared only while they still point here, so a window that has since put itself in their place
  // keeps its entry.
  if (Shell() == this) Shell() = nullptr;
  if (gMainForm == this) gMainForm = nullptr;
}

// Runs for an editor through the first of the page hooks. The handlers are stored in the editor
// itself, so the editor pointer they capture lives as long as they do.
void TMainForm::WirePage(TMyEdit& page) {
  TMyEdit* editor = &page;
  editor->OnKeyDown = [editor](TCustomCodeEdit*, TKeyCode& key, TShiftState) {
    // The key goes through an int and is written back, so a change made by PageKeyDown reaches the
    // editor.
    int k = key;
    PageKeyDown(editor, k);
    key = static_cast<TKeyCode>(k);
  };
  editor->OnKeyPress = [editor](TCustomCodeEdit*, char& key) { PageKeyPress(editor, key); };
  editor->OnReplaceText = [editor](TCustomCodeEdit*, const std::string& search, const std::string&,
                                   int, int, TCodeReplaceAction& action) {
    AskReplace(*editor, search, action);
  };
  editor->OnDropFiles = [this](TCustomCodeEdit*, int, int, const std::vector<std::string>& names) {
    for (const std::string& name : names) OpenDocument(name);
  };
  // A project tree node or a text clip dropped on the page.
  editor->OnDragOver = [](TCustomCodeEdit*, const QMimeData&, int, int, bool& accept) {
    // Everything dragged over the page is accepted here; the drop handler sorts out what it can
    // use and leaves handled untouched for the rest.
    accept = true;
  };
  editor->OnDragDrop = [this](TCustomCodeEdit*, const QMimeData& data, int, int, bool& handled) {
    // The tree's own format is tested first, so data carrying both formats becomes a link. The
    // second format is Qt's general one for item views, and it is used only when the text clip
    // launcher is registered.
    if (data.hasFormat(TProjTree::kNodeMimeType)) {
      handled = true;
      // The dragged node is the tree's selection, whatever node a menu was last opened on.
      Tree()->MenuNode = Tree()->currentItem();
      RunGuarded([&] { Commands().Run("Createlink1"); });
    } else if (data.hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")) &&
               Launchers().count("TextClipsInsert")) {
      handled = true;
      RunLauncher("TextClipsInsert");
    }
  };
}

// The handler keeps its own copy of the names, so an index still matches the entry that was shown:
// with two servers listed, index 1 sends to the second.
void TMainForm::SetFtpServers(const std::vector<std::string>& names) {
  FBars->FillList(kFtpServersList, names, [this, names](int index) {
    const std::string name = names[index];  // the servers may change meanwhile
    RunGuarded([&] { FCommands->Preview().SendToServer(name); });
  });
  UpdateMenuStates();
}

// The menu shows shortened or reworked path texts, while the handler opens the original name. Both
// lists have the same order and length, so index 2 in the menu is items[2]; dropping or sorting
// entries in just one of them would open the wrong file.
void TMainForm::FillRecentMenu(const std::string& listName, const std::vector<std::string>& items) {
  std::vector<std::string> shown;
  for (const std::string& item : items) shown.push_back(files::ShownPathText(item));
  FBars->FillList(listName, shown, [this, items](int index) {
    const std::string name = items[index];  // opening refills the list and this handler
    OpenDocument(name);
  });
  UpdateMenuStates();
}

// Most of these hooks capture the window and must not be called after it is gone.
TConsoleHooks TMainForm::ConsoleHooks() {
  TConsoleHooks hooks;
  hooks.SaveAll = [this] { SaveAllPages(false); };
  hooks.CloseAll = [this] { Action("CloseAllFileM")->DirectClick(); };
  hooks.PrintFile = [this] { Action("PrintFileM")->DirectClick(); };
  // Goes through closeEvent, so the close can still be refused there.
  hooks.Exit = [this] { close(); };
  hooks.FindText = [](const std::string& text) {
    TLaunchPlace place;
    place.Text = text;
    RunLauncher("FindText", place);
  };
  // The Edit and Format menus' text commands are reached by their launcher "SelText:" + word.
  hooks.SelText = [](const std::string& word) {
    // The word is appended to the prefix, so "Bold" would look for "SelText:Bold". A word without
    // a launcher is ignored.
    if (auto it = Launchers().find("SelText:" + word); it != Launchers().end())
      it->second(TLaunchPlace{});
  };
  hooks.ProjectPath = [] {
    TProject* project = Program().CurrentProject;
    return project ? project->GetRootDir() : std::string();
  };
  hooks.RootPath = [this] {
    TProject* project = Program().CurrentProject;
    TMyEdit* page = ActiveEditor();
    std::string path;
    // The path is filled in only for an active page that belongs to the open project; otherwise
    // the caller gets an empty string.
    if (project && page && page->IsProjectFile()) project->GetRootPath(page->FRootIndex, path);
    return path;
  };
  return hooks;
}

TbxBarManager& TMainForm::BarManager() const { return FBars->Manager(); }
TbxBarButton* TMainForm::Action(const std::string& id) const { return FCommandItems->Item(id); }
TbxBar* TMainForm::Bar(const std::string& name) const { return FBars->Bar(name); }
TCustombxBarSubItem* TMainForm::MenuOf(const std::string& name) const {
  return FBars->MenuOf(name);
}

// Needs FViews, so nothing may call it before the constructor has created the views.
void TMainForm::UpdateMenuStates() { FViews->UpdateMenuStates(); }

// ---- IMainWindow ----

int TMainForm::PageCount() const { return FPages->PageCount(); }
IEditorPage* TMainForm::EditorAt(int index) const { return FPages->PageEditor(index); }
TMyEdit* TMainForm::EditorOfUnit(const TUnit& unit) const { return FPages->EditorOfUnit(unit); }
int TMainForm::FindPageByFileName(const std::string& fileName) const {
  return FPages->FindPageByFileName(fileName);
}
bool TMainForm::OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex) {
  return FPages->OpenFilePage(fileName, unitIndex, rootIndex);
}
bool TMainForm::GetSelectedText(std::string& text) const { return FPages->GetSelectedText(text); }
IProjectTree& TMainForm::ProjTree() { return *FLayout.ProjTree; }
void TMainForm::SetRecentProjects(const std::vector<std::string>& items) {
  FillRecentMenu(kRecentProjectsList, items);
}
void TMainForm::SetRecentFiles(const std::vector<std::string>& items) {
  FillRecentMenu(kRecentFilesList, items);
}
// Ownership of the place passes to the message pane.
void TMainForm::AddMessageLine(const std::string& text, std::unique_ptr<TMessObj> place) {
  FMessages->AddMessageLine(text, std::move(place));
}
int TMainForm::InternalImageCount() const { return kTreePictureCount; }
QImage TMainForm::InternalImage(int index) const { return TreePictureImage(index); }
int TMainForm::NavPaneWidth() const { return FLayout.NavPages->width(); }
int TMainForm::ImagePanelHeight() const { return FLayout.ImgPan->height(); }

// ---- IShellServices ----

TMyEdit* TMainForm::PageEditor(int index) const { return FPages->PageEditor(index); }
TMyEdit* TMainForm::ActiveEditor() const { return FPages->ActiveEditor(); }
void TMainForm::OpenDocument(const std::string& fileName) { FSession->OpenDocument(fileName); }
bool TMainForm::SaveEditor(TMyEdit* editor, bool asTemp) {
  return FPages->SaveEditor(editor, asTemp);
}
bool TMainForm::SaveEditorAs() { return FPages->SaveEditorAs(); }
bool TMainForm::ClosePage(TMyEdit* editor, bool ask, bool discard) {
  return FPages->ClosePage(editor, ask, discard);
}
void TMainForm::InsertTagPair(const std::string& openTag, const std::string& closeTag, int mode,
                              int caretBack, bool withSelection) {
  // The leading :: selects the free function; without it the name would resolve to this member,
  // whose parameters do not fit. With no active editor the call does nothing, as in the two
  // methods below.
  if (TMyEdit* editor = ActiveEditor())
    ::InsertTagPair(editor, openTag, closeTag, mode, caretBack, withSelection);
}
void TMainForm::MoveCaretBy(int dx, int dy) {
  if (TMyEdit* editor = ActiveEditor()) ::MoveCaretBy(editor, dx, dy);
}
void TMainForm::InsertColor(const std::string& tag) {
  if (TMyEdit* editor = ActiveEditor()) ::InsertColor(editor, tag);
}
QTreeWidgetItem* TMainForm::FindRootNodeById(int rootId) const {
  return FLayout.ProjTree->FindRootNodeById(rootId);
}
QTreeWidgetItem* TMainForm::FindUnitNode(int unitIndex, int rootIndex) const {
  return FLayout.ProjTree->FindUnitNode(unitIndex, rootIndex);
}
QTreeWidgetItem* TMainForm::FindRootNode(int rootIndex) const {
  return FLayout.ProjTree->FindRootNode(rootIndex);
}
QTreeWidgetItem* TMainForm::FindFolderNode(int rootIndex, const std::string& folder) const {
  return FLayout.ProjTree->FindFolderNode(rootIndex, folder);
}
QTreeWidgetItem* TMainForm::FindLocationNode(int rootIndex, const std::string& folder,
                                             const std::string& subFolder) const {
  return FLayout.ProjTree->FindLocationNode(rootIndex, folder, subFolder);
}
void TMainForm::AddMessage(const std::string& text, const std::string& fileName, int column,
                           int line, int unitIndex, int rootIndex) {
  FMessages->AddMessage(text, fileName, column, line, unitIndex, rootIndex);
}
void TMainForm::ShowSource(const std::string& what, const std::string& text) {
  TLaunchPlace place;
  place.Text = text;
  place.What = what;
  RunLauncher("SourceView", place);
}
bool TMainForm::SaveAllPages(bool skipOutside) { return FPages->SaveAllPages(skipOutside); }
bool TMainForm::ReloadPage(TMyEdit* editor) { return FPages->ReloadPage(editor); }
void TMainForm::ShowMessageList() {
  Commands().SetChecked("ShowDebugTBM", true);
  Commands().Run("ShowDebugTBM");
  // The tab is brought forward before the list is given the focus, since a widget on a hidden tab
  // cannot take the keyboard yet.
  FLayout.ConPages->setCurrentIndex(1);
  FLayout.MessList->setFocus();
}

// ---- Showing and closing ----

void TMainForm::setVisible(bool visible) {
  // Runs before the base class makes the window visible, so the placement is settled before
  // anything appears. Hiding skips it.
  if (visible) FLife->Showing();
  QMainWindow::setVisible(visible);
}

// Qt can send this event more than once, for instance when a minimized window is restored, so
// Shown() has to cope with repeated calls.
void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FLife->Shown();
}

// Painted() is called after every repaint of the window, so work added there must stay light.
void TMainForm::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  FLife->Painted();
}

// FormCloseQuery may refuse, and then the event is ignored and the window stays open with nothing
// shut down. FormClose runs only after consent, so closing work that cannot be undone belongs
// there.
void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FLife->FormCloseQuery()) {
    event->ignore();
    return;
  }
  FLife->FormClose();
  event->accept();
}
