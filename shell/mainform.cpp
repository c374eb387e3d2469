#include "shell/mainform.h"
#include "shell/pages/pagehighlighters.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bars/controls/framework.h"
#include "bars/items/button.h"
#include "bars/items/listitem.h"
#include "bars/items/subitem.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/customize/barstringslanguage.h"
#include "barsext/items/startup.h"
#include "editor/completion/autocomplete.h"
#include "editor/completion/proposal.h"
#include "images/capture/screencapture.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/companionpaths.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "project/tags/tagcommands.h"
#include "shell/commands/commanddesign.h"
#include "shell/commands/commanditems.h"
#include "shell/commands/commandlayout.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/enablerules.h"
#include "shell/guard.h"
#include "shell/pictures.h"
#include "shell/preview/ieform.h"
#include "shell/preview/previewsheet.h"
#include "shell/projtree.h"
#include "shell/views/editorstyle.h"
#include "shell/views/imagepreview.h"
#include "shellapi/optionsview.h"
#include "shellapi/runwith.h"
#include "shellapi/samplepreview.h"
#include "site/options/runwithstore.h"

namespace {
TMainForm* gMainForm = nullptr;

// A tab page holding one control, edge to edge, beside an optional one.
QWidget* Sheet(const char* name, QWidget* control, QWidget* beside = nullptr) {
  auto* sheet = new QWidget;
  sheet->setObjectName(name);
  auto* layout = new QHBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(control);
  if (beside) layout->addWidget(beside, 0, Qt::AlignTop);
  return sheet;
}
}  // namespace

TMainForm* MainForm() { return gMainForm; }

TMainForm::TMainForm(std::vector<std::string> arguments)
    : FBarFramework(std::make_unique<TbxBarFramework>()),
      FBarExtItems(std::make_unique<TbxBarExtItems>()),
      FArguments(std::move(arguments)) {
  setObjectName("MainForm");
  gMainForm = this;
  Shell() = this;
  Program().MainWindow = this;
  // The bar framework's texts are translated before the bars are built: some items keep the
  // texts they read at creation.
  FLanguageIni = OpenLanguageFile("Russian.ini");
  if (FLanguageIni) InstallBarStringsTranslation(*FLanguageIni);
  BuildLayout();
  FHighlighters = std::make_unique<TPageHighlighters>();
  OptionsViewHooks().Highlighter = [this](int language) {
    return FHighlighters->ForLanguage(language, false);
  };
  CreateCommands();
  OptionsViewHooks().SetFtpServers = [this](const std::vector<std::string>& names) {
    SetFtpServers(names);
  };
  connect(EditPages_, &QTabWidget::tabBarClicked, this, [this](int) { UpdateMenuStates(); });
  SetUpViews();
  ConnectOptionsHooks();
  FormCreate();
  RunWithHooks().Browsers = ReadRunWithList("");
  RunWithHooks().Apps = ReadRunWithList("2");
  RunWithHooks().ListsChanged = [this] { RebuildRunWithMenus(); };
  BrowseWithSamplePopup() = [this](int x, int y, std::function<void()> write) {
    PreviewSample(QPoint(x, y), std::move(write));
  };
  RebuildRunWithMenus();
}

TMainForm::~TMainForm() {
  Timer1.stop();
  delete IEForm();
  RunWithHooks().ListsChanged = nullptr;
  BrowseWithSamplePopup() = nullptr;
  // The controls outlive the members their handlers use: they are cut off first.
  for (QObject* child : findChildren<QObject*>())
    QObject::disconnect(child, nullptr, this, nullptr);
  FBarWindows.reset();
  delete FBarManager;
  // Pages go before the project and the settings they point into.
  while (EditPages_->count() > 0) delete EditPages_->widget(0);
  ProjTree_->clear();
  Program().CurrentProject = nullptr;
  Program().MainWindow = nullptr;
  OptionsViewHooks().Highlighter = nullptr;
  Launchers().erase("RunScript");
  OptionsViewHooks().SetFtpServers = nullptr;
  OptionsViewHooks().ApplyView = nullptr;
  OptionsViewHooks().RebuildTagPalette = nullptr;
  OptionsViewHooks().SetupActiveAutoText = nullptr;
  Program().AppOnwer = nullptr;
  Program().SysUser = nullptr;
  Program().CurrentUser = nullptr;
  Program().AllCmd = nullptr;
  Program().LanguageIni = nullptr;
  if (Shell() == this) Shell() = nullptr;
  if (gMainForm == this) gMainForm = nullptr;
}

void TMainForm::BuildLayout() {
  MainSplitter_ = new QSplitter(Qt::Horizontal, this);
  MainSplitter_->setObjectName("MainSplitter");

  NavPages_ = new QTabWidget(MainSplitter_);
  NavPages_->setObjectName("NavPages");
  NavPages_->setMinimumWidth(2);  // collapsed while no project is open
  DiskSheet_ = new QWidget;
  DiskSheet_->setObjectName("DiskSheet");
  ProjSheet_ = new QWidget;
  ProjSheet_->setObjectName("ProjSheet");
  auto* projLayout = new QVBoxLayout(ProjSheet_);
  projLayout->setContentsMargins(0, 0, 0, 0);
  ProjTree_ = new TProjTree(ProjSheet_);
  ImgPan_ = new TImagePreview(ProjSheet_);
  ImgPan_->hide();
  projLayout->addWidget(ProjTree_);
  projLayout->addWidget(ImgPan_);
  NavPages_->addTab(DiskSheet_, "Disk");
  NavPages_->addTab(ProjSheet_, "Project Tree");
  NavPages_->setTabVisible(0, false);
  NavPages_->setTabVisible(1, false);

  auto* rightSplitter = new QSplitter(Qt::Vertical, MainSplitter_);
  rightSplitter->setObjectName("Splitter1");
  ParentPages_ = new QTabWidget(rightSplitter);
  ParentPages_->setObjectName("ParentPages");
  EditPages_ = new QTabWidget;
  EditPages_->setObjectName("EditPages");
  EditPages_->setTabPosition(QTabWidget::South);
  QWidget* editPage = Sheet("EditPage", EditPages_);
  FPreview = new TPreviewSheet;
  ParentPages_->addTab(editPage, "Source");
  ParentPages_->addTab(FPreview, "Preview");

  ConPages_ = new QTabWidget(rightSplitter);
  ConPages_->setObjectName("ConPages");
  ConPages_->setTabPosition(QTabWidget::West);
  ConPages_->setMinimumHeight(64);
  ConPages_->setMaximumHeight(200);
  auto* consoleSheet = new QWidget;
  consoleSheet->setObjectName("ConsoleSheet");
  MessList_ = new QListWidget;
  MessList_->setObjectName("MessList");
  MessList_->setUniformItemSizes(true);  // long reports lay out in one step
  auto* clear = new QPushButton("Clear");
  clear->setObjectName("ClearMessBtn");
  QWidget* messSheet = Sheet("MessSheet", MessList_, clear);
  ConPages_->addTab(consoleSheet, "Console");
  ConPages_->addTab(messSheet, "Messages");
  ConPages_->setCurrentWidget(messSheet);
  rightSplitter->setStretchFactor(0, 1);
  MainSplitter_->setStretchFactor(1, 1);
  CreateBars(MainSplitter_);

  static const int kPanelWidths[4] = {50, 75, 75, 50};
  for (int i = 0; i < 4; ++i) {
    StatusPanels_[i] = new QLabel(this);
    StatusPanels_[i]->setMinimumWidth(kPanelWidths[i]);
    if (i == 0) StatusPanels_[i]->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(StatusPanels_[i], i == 3 ? 1 : 0);
  }
  statusBar()->setObjectName("StatusBar");

  connect(clear, &QPushButton::clicked, this, [this] {
    MessList_->clear();
    FMessPlaces.clear();
  });
  connect(MessList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { MessListDblClick(MessList_->row(item)); });
  connect(EditPages_, &QTabWidget::currentChanged, this, [this](int) { EditPagesChange(); });
  connect(ParentPages_, &QTabWidget::currentChanged, this,
          [this](int index) { RunGuarded([&] { ParentPagesChange(index); }); });
  LinkPopupMenu(EditPages_->tabBar(), PagesPopup());
  connect(ProjTree_, &QTreeWidget::itemDoubleClicked, this, [this] { ProjTreeDblClick(); });
  ProjTree_->OnDeleteKey = [this] { ProjTreeKeyDelete(); };
  ProjTree_->OnNodeRemoving = [this](QTreeWidgetItem* node) { ForgetTreeNode(node); };
  connect(ProjTree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (!Program().CurrentProject) return;
    FTreeMenuNode = ProjTree_->itemAt(at);
    if (!FTreeMenuNode) return;
    FTreeMenuOpen = true;
    ProjTree_->setCurrentItem(FTreeMenuNode);
    ProjTreeMenuItems(FTreeMenuNode);
    UpdateMenuStates();
    TreePopup()->Popup(ProjTree_->viewport()->mapToGlobal(at));
  });
  Timer1.setInterval(200);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TbxBarButton* TMainForm::Action(const std::string& id) const { return FCommandItems->Item(id); }
TbxBar* TMainForm::Bar(const std::string& name) const { return FBarManager->BarByName(name); }

TCustombxBarSubItem* TMainForm::MenuOf(const std::string& name) const {
  std::string id = name;
  for (const TMenuDef& def : MenuTable())
    if (def.Path == name) id = def.Id;
  return dynamic_cast<TCustombxBarSubItem*>(FBarManager->ItemByName(id));
}

TbxBarListItem* TMainForm::ListOf(const std::string& name) const {
  return dynamic_cast<TbxBarListItem*>(FBarManager->ItemByName(name));
}

IProjectTree& TMainForm::ProjTree() { return *ProjTree_; }

void TMainForm::FillRecentMenu(const std::string& listName, const std::vector<std::string>& items) {
  TbxBarListItem* list = ListOf(listName);
  std::vector<std::string> shown;
  for (const std::string& item : items) shown.push_back(files::ShownPathText(item));
  list->SetItems(shown);
  list->OnClick = [this, items](TbxBarItem& clicked) {
    const int index = static_cast<TbxBarListItem&>(clicked).ItemIndex();
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    const std::string name = items[index];  // opening refills the list and this handler
    OpenRescent(name);
  };
  UpdateMenuStates();
}

void TMainForm::SetRecentProjects(const std::vector<std::string>& items) {
  FillRecentMenu(kRecentProjectsList, items);
}

void TMainForm::SetRecentFiles(const std::vector<std::string>& items) {
  FillRecentMenu(kRecentFilesList, items);
}

void TMainForm::AddMessageLine(const std::string& text, std::unique_ptr<TMessObj> place) {
  MessList_->addItem(wintext::ToQt(text));
  FMessPlaces.push_back(std::move(place));
}

void TMainForm::AddMessage(const std::string& text, const std::string& fileName, int column,
                           int line, int unitIndex, int rootIndex) {
  std::unique_ptr<TMessObj> place;
  if (column != 0 || line != 0 || unitIndex != -1 || rootIndex != -1) {
    place = std::make_unique<TMessObj>();
    *place = TMessObj{column, line, unitIndex, rootIndex, fileName};
  }
  AddMessageLine(text, std::move(place));
}

// A line with a place opens its file (the project's page when it is a project file) and puts
// the caret there.
void TMainForm::MessListDblClick(int row) {
  if (row < 0 || row >= static_cast<int>(FMessPlaces.size()) || !FMessPlaces[row]) return;
  const TMessObj place = *FMessPlaces[row];
  int page = FindPageByFileName(place.FileName);
  if (page < 0 && !place.FileName.empty()) {
    OpenDocument(place.FileName);
    page = FindPageByFileName(place.FileName);
  }
  if (page < 0) return;
  TMyEdit* editor = PageEditor(page);
  SetActivePage(editor);
  editor->SetCaretXY({std::max(place.Column, 1), std::max(place.Line, 1)});
  editor->SetFocus();
}

void TMainForm::ShowSource(const std::string& text) {
  TLaunchPlace place;
  place.Text = text;
  RunLauncher("SourceView", place);
}

int TMainForm::InternalImageCount() const { return kTreePictureCount; }
QImage TMainForm::InternalImage(int index) const { return TreePictureImage(index); }
int TMainForm::NavPaneWidth() const { return NavPages_->width(); }
int TMainForm::ImagePanelHeight() const { return ImgPan_->height(); }

void TMainForm::UpdateMenuStates() {
  const bool projectOpen = Program().CurrentProject != nullptr;
  ListOf(kFtpServersList)->SetEnabled(PageCount() > 0);
  TCommandRegistry& commands = Commands();
  // A mirror root holds no files or folders of its own: the tree menu offers no place on it.
  const TProjectRoot* menuRoot = projectOpen ? TProjTree::RootOf(FTreeMenuNode) : nullptr;
  const bool mirrorNode = menuRoot && menuRoot->IsMirror;
  ApplyEnableRules(commands, PageCount(), projectOpen, mirrorNode);
  MenuOf("ProjPopAddSM")->SetEnabled(!mirrorNode);
  MenuOf("File/Open &Recent Projects")->SetEnabled(FSysUser && !FSysUser->RecentProjects.empty());
  MenuOf("File/Open &Recent Files")->SetEnabled(FSysUser && !FSysUser->RecentFiles.empty());
  MenuOf("Tools/&Browse with")->SetEnabled(!RunWithHooks().Browsers.empty());
  MenuOf("Tools/&Run with")->SetEnabled(!RunWithHooks().Apps.empty());
  const TCompanionPaths& paths = CompanionPaths();
  commands.SetEnabled("TemplateToolsM", !paths.TemplateEditorPath.empty());
  commands.SetEnabled("TagsToolsM", !paths.TagDesignerPath.empty());
  commands.SetEnabled("FTPToolsM", !paths.FtpClientPath.empty());
  commands.SetEnabled("SaveAsTemplFileM", PageCount() > 0 && !paths.TemplateEditorPath.empty());
  if (FCurrentUser) commands.SetChecked("LocalModeTM", FCurrentUser->UseLocal);
}

void TMainForm::SetNavWidth(int width) {
  QList<int> sizes = MainSplitter_->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  MainSplitter_->setSizes({width, std::max(total - width, 100)});
}

void TMainForm::ShowProjectSheet(bool shown) {
  NavPages_->setTabVisible(1, shown);
  MainSplitter_->handle(1)->setCursor(shown ? Qt::SplitHCursor : Qt::ArrowCursor);
  if (shown) {
    NavPages_->setCurrentIndex(1);
    const int width = FCurrentUser ? FCurrentUser->MainWindowOpt.NavPaneWidth : 160;
    SetNavWidth(width > 2 ? width : 160);
  } else {
    SetNavWidth(2);
  }
}

void TMainForm::setVisible(bool visible) {
  if (visible && !FPlacementRestored) {
    FPlacementRestored = true;
    RestorePlacement();
  }
  QMainWindow::setVisible(visible);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (FShown) return;
  FShown = true;
  FormShow();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}
