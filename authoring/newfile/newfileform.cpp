/*
 * Runs a two-step wizard that makes a new file from a template, in the current project or in a
 * folder on disk. The first page lists the templates of a tab; NextBtnClick leads to the project
 * or the disk page, and there starts CreateFromTemplate. That checks the target, copies the
 * template or hands over to the HTML wizard, then registers or opens the file. FEntries is the
 * shared state: the rows of ListView hold indexes into it, so LoadTemplateList rebuilds both
 * together and pointers from SelectedEntry last only until then.
 */
#include "authoring/newfile/newfileform.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "authoring/common/projectlink.h"
#include "authoring/filewiz/filewizform.h"
#include "controls/dialoghelpers.h"
#include "controls/placerows.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/desktop/launch.h"
#include "platform/files/barename.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/companionpaths.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"
#include "shellapi/htmlwizard.h"
#include "shellapi/myedit.h"
#include "shellapi/pickers.h"
#include "shellapi/shellservices.h"

namespace {

void SetItems(QComboBox* box, const std::vector<std::string>& items) {
  box->clear();
  for (const std::string& item : items) box->addItem(wintext::ToQt(item));
}

// The project file of the page in front; nullptr where that page is none.
const TUnit* FrontProjectUnit() {
  // A missing shell, page or project and a page outside the project all end in nullptr, so callers
  // need one check. The page holds only indexes, and the unit is looked up at each call.
  TMyEdit* page = Shell() ? Shell()->ActiveEditor() : nullptr;
  TProject* project = Program().CurrentProject;
  if (!page || !project || !page->IsProjectFile()) return nullptr;
  return project->GetUnit(page->FRootIndex, page->FUnitIndex);
}

void Say(const std::string& text, desktop::Icon icon = desktop::Icon::Error) {
  desktop::MessageDlg(text, icon, desktop::mbOK);
}

// nullptr without an AppOnwer; FillExtensions then turns to its other sources.
const TFilesOpt* FileTypes() {
  return Program().AppOnwer ? &Program().AppOnwer->FilesOpt : nullptr;
}

// Folder + "\" + each non-empty part.
std::string JoinPath(std::string path, std::initializer_list<std::string> parts) {
  // An empty part adds no separator: "C:\site" with "img", "" and "a.gif" gives
  // "C:\site\img\a.gif".
  for (const std::string& part : parts)
    if (!part.empty()) path = AppendBackslash(path) + part;
  return path;
}

}  // namespace

TNewFileForm2::TNewFileForm2(QWidget* parent) : QDialog(parent) {
  setObjectName("NewFileForm2");
  setWindowTitle("New file wizard");
  auto* layout = new QVBoxLayout(this);
  auto* heading = Named(new QLabel("Create new file"), "Label1");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  TitleLbl = Named(new QLabel(wintext::ToQt("Выберите тип файла "_w)), "TitleLbl");
  layout->addWidget(heading);
  layout->addWidget(TitleLbl);
  // The order of adding gives the page numbers that the other methods test: 0 for templates, 1 for
  // the project, 2 for the disk.
  Notebook = Named(new QStackedWidget, "Notebook");
  Notebook->addWidget(BuildTemplatePage());
  Notebook->addWidget(BuildProjectPage());
  Notebook->addWidget(BuildDiskPage());
  layout->addWidget(Notebook);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BackBtn = Named(new QPushButton("< &Back"), "BackBtn");
  NextBtn = Named(new QPushButton("&Next >"), "NextBtn");
  auto* cancel = Named(new QPushButton("Cancel"), "CancelBtn");
  auto* help = Named(new QPushButton("&Help"), "HelpBtn");
  for (QPushButton* button : {BackBtn, NextBtn, cancel, help}) buttons->addWidget(button);
  layout->addLayout(buttons);
  BackBtn->setEnabled(false);
  NextBtn->setDefault(true);
  connect(NextBtn, &QPushButton::clicked, this, &TNewFileForm2::NextBtnClick);
  connect(BackBtn, &QPushButton::clicked, this, &TNewFileForm2::BackBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, [] { desktop::Get().ShowHelp(330); });

  // ToProjChk, IPathEd and RootBox are made by the page builders, so this part has to come after
  // them. Without a project the check box is unchecked and disabled, and NextBtnClick leads to the
  // disk page.
  TProject* project = Program().CurrentProject;
  ToProjChk->setEnabled(project != nullptr);
  ToProjChk->setChecked(project != nullptr);
  // done() stores the folder with a trailing "\", which keeps its last part from being cut off
  // here as a file name.
  const std::string last = Program().SysUser ? Program().SysUser->Util1Path : std::string();
  SetPathText(IPathEd, ExtractFilePath(last));
  if (project) {
    FillRootBox();
    ListDirs(SelectedRoot());
  }
}

// Each row carries the pointer of its root, which SelectedRoot reads back, so roots are told apart
// even where their texts are equal. The pointers belong to the project. A current project is
// required; both callers check for it.
void TNewFileForm2::FillRootBox() {
  RootBox->clear();
  for (const auto& root : Program().CurrentProject->GetRootList(true))
    RootBox->addItem(wintext::ToQt(root.Text), QVariant::fromValue<void*>(root.Object));
  RootBox->setCurrentIndex(RootBox->count() > 0 ? 0 : -1);
}

QWidget* TNewFileForm2::BuildTemplatePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  FileExtTab = Named(new QTabBar, "FileExtTab");
  // The index of a tab is the category passed to TemplateDescriptors, so moving a tab changes
  // which templates it lists.
  for (const char* tab : {" &Избранное ", " HT&ML ", " С&тили ", " С&ценарии ", " &Прочие "})
    FileExtTab->addTab(tab);
  // Set before currentChanged is connected, so no list is loaded while the page is half built;
  // showEvent does the first loading.
  FileExtTab->setCurrentIndex(1);
  layout->addWidget(FileExtTab);
  auto* row = new QHBoxLayout;
  ListView = Named(new QTreeWidget, "ListView");
  ListView->setColumnCount(3);
  ListView->setHeaderLabels({"Template", "Type", "Brief description"});
  ListView->setColumnWidth(0, 110);
  ListView->setColumnWidth(1, 80);
  ListView->setColumnWidth(2, 144);
  ListView->setRootIsDecorated(false);
  ListView->setMinimumWidth(350);
  // Rows may stand in another order than FEntries, which is why each one stores its index.
  ListView->setSortingEnabled(true);
  ListView->sortByColumn(0, Qt::AscendingOrder);
  ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView->setContextMenuPolicy(Qt::CustomContextMenu);
  row->addWidget(ListView, 3);
  auto* side = new QVBoxLayout;
  auto* views = new QHBoxLayout;
  auto viewButton = [&](const char* name, const char* hint, QStyle::StandardPixmap icon) {
    auto* button = Named(new QPushButton(style()->standardIcon(icon), ""), name);
    button->setToolTip(hint);
    views->addWidget(button);
    return button;
  };
  connect(viewButton("TVViewBtn", "Details", QStyle::SP_FileDialogDetailedView),
          &QPushButton::clicked, this, &TNewFileForm2::TVViewBtnClick);
  connect(viewButton("SIViewBtn", "Small icons", QStyle::SP_FileDialogListView),
          &QPushButton::clicked, this, &TNewFileForm2::SIViewBtnClick);
  connect(viewButton("LIViewBtn", "Large icons", QStyle::SP_FileDialogContentsView),
          &QPushButton::clicked, this, &TNewFileForm2::LIViewBtnClick);
  side->addLayout(views);
  AddFavBtn = Named(new QPushButton("Add to favorites"), "AddFavBtn");
  DelFavBtn = Named(new QPushButton("Remove from favorites"), "DelFavBtn");
  EditTViewBtn = Named(new QPushButton("Edit template properties"), "EditTViewBtn");
  AddFavBtn->setEnabled(false);
  EditTViewBtn->setEnabled(false);
  for (QPushButton* button : {AddFavBtn, DelFavBtn, EditTViewBtn}) side->addWidget(button);
  // InfoImg and PreviewLbl have the same size and take turns: ListViewSelectItem shows one and
  // hides the other.
  InfoImg = Named(new QLabel, "InfoImg");
  InfoImg->setFixedSize(160, 120);
  InfoImg->setAlignment(Qt::AlignCenter);
  PreviewLbl = Named(new QLabel("Preview"), "PreviewLbl");
  PreviewLbl->setAlignment(Qt::AlignCenter);
  PreviewLbl->setFixedSize(160, 120);
  PreviewLbl->setFrameShape(QFrame::Box);
  side->addWidget(InfoImg);
  side->addWidget(PreviewLbl);
  InfoMemo = Named(new QPlainTextEdit, "InfoMemo");
  InfoMemo->setReadOnly(true);
  side->addWidget(InfoMemo);
  row->addLayout(side, 2);
  layout->addLayout(row);
  ToProjChk = Named(new QCheckBox("&Include in project"), "ToProjChk");
  layout->addWidget(ToProjChk);

  ListPopUp = Named(new QMenu(this), "ListPopUp");
  QMenu* viewStyle = ListPopUp->addMenu("View &Style");
  viewStyle->setObjectName("ViewStyleM");
  Named(viewStyle->addAction("&Large Icons", this, &TNewFileForm2::LIViewBtnClick), "LargeIconsM");
  Named(viewStyle->addAction("&Small Icons", this, &TNewFileForm2::SIViewBtnClick), "SmallIconsM");
  Named(viewStyle->addAction("&Details", this, &TNewFileForm2::TVViewBtnClick), "DetailsM");
  FRemoveFavM =
      Named(ListPopUp->addAction("Remove from &Favorites", this, &TNewFileForm2::DelFavBtnClick),
            "RemoveFavM");
  FAddFavM = Named(ListPopUp->addAction("Add to &Favorites", this, &TNewFileForm2::AddFavBtnClick),
                   "AddFavM");
  FDelTemplM = Named(ListPopUp->addAction("Delete template", this, &TNewFileForm2::DelTemplMClick),
                     "DelTemplM");
  FEditTemplM = Named(
      ListPopUp->addAction("Edit Template &Properties", this, &TNewFileForm2::EditTViewBtnClick),
      "EditTemplM");

  connect(FileExtTab, &QTabBar::currentChanged, this, &TNewFileForm2::FileExtTabChange);
  connect(ListView, &QTreeWidget::itemSelectionChanged, this, &TNewFileForm2::ListViewSelectItem);
  connect(ListView, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ListViewClick(item); });
  // An item view receives mouse presses on its viewport, so the filter that notes the row current
  // before a press has to be installed there.
  ListView->viewport()->installEventFilter(this);
  // The first click of a double click may already have left page 0 through ListViewClick. Without
  // the test, the double click could press "Next" again and create the file before its name was
  // entered.
  connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (Notebook->currentIndex() == 0) NextBtnClick();
  });
  // The actions are brought up to date just before the menu opens. The signal gives a point in the
  // viewport, while popup wants screen coordinates.
  connect(ListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    ListPopUpPopup();
    ListPopUp->popup(ListView->viewport()->mapToGlobal(at));
  });
  connect(AddFavBtn, &QPushButton::clicked, this, &TNewFileForm2::AddFavBtnClick);
  connect(DelFavBtn, &QPushButton::clicked, this, &TNewFileForm2::DelFavBtnClick);
  connect(EditTViewBtn, &QPushButton::clicked, this, &TNewFileForm2::EditTViewBtnClick);
  return page;
}

QWidget* TNewFileForm2::BuildProjectPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const TPlaceRows place = AddPlaceRows(*grid, "New folder...", "New subfolder...");
  RootBox = place.RootBox;
  DirBox = place.DirBox;
  SubDirBox = place.SubDirBox;
  QPushButton* newDir = place.NewDirBtn;
  QPushButton* newSubDir = place.NewSubDirBtn;
  FNEd = Named(new QLineEdit("untitled"), "FNEd");
  FEBox = Named(new QComboBox, "FEBox");
  FEBox->setEditable(true);
  auto* nameLabel = Named(new QLabel("Fil&e name:"), "FNLbl");
  nameLabel->setBuddy(FNEd);
  grid->addWidget(nameLabel, 3, 0);
  grid->addWidget(FNEd, 3, 1);
  grid->addWidget(FEBox, 3, 2);
  grid->setRowStretch(4, 1);
  // activated is sent only for a choice by the user, not when code sets the index. ListDirs and
  // PickNewFolder can therefore preselect folders without these slots clearing them again.
  connect(RootBox, &QComboBox::activated, this, &TNewFileForm2::RootBoxChange);
  connect(DirBox, &QComboBox::activated, this, &TNewFileForm2::DirBoxChange);
  connect(newDir, &QPushButton::clicked, this, &TNewFileForm2::NewDirBtnClick);
  connect(newSubDir, &QPushButton::clicked, this, &TNewFileForm2::NewSubDirBtnClick);
  return page;
}

QWidget* TNewFileForm2::BuildDiskPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  IPathEd = Named(new QLineEdit, "IPathEd");
  auto* browse = Named(new QPushButton("..."), "BrowsePathBtn");
  IFNEd = Named(new QLineEdit("untitled"), "IFNEd");
  IFEBox = Named(new QComboBox, "IFEBox");
  IFEBox->setEditable(true);
  auto* pathLabel = Named(new QLabel("&Folder:"), "IPathLbl");
  pathLabel->setBuddy(IPathEd);
  auto* nameLabel = Named(new QLabel("Fil&e name:"), "IFNLbl");
  nameLabel->setBuddy(IFNEd);
  grid->addWidget(pathLabel, 0, 0);
  grid->addWidget(IPathEd, 0, 1);
  grid->addWidget(browse, 0, 2);
  grid->addWidget(nameLabel, 1, 0);
  grid->addWidget(IFNEd, 1, 1);
  grid->addWidget(IFEBox, 1, 2);
  grid->setRowStretch(2, 1);
  connect(browse, &QPushButton::clicked, this, &TNewFileForm2::BrowsePathBtnClick);
  return page;
}

// Loads the first template list and sets the place for the new file. This waits until the dialog
// is shown because RunNewFileForm sets FRoot, FDir and FSubDir only after the constructor has run.
void TNewFileForm2::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  ListView->setFocus();
  FileExtTabChange();
  if (Program().CurrentProject) {
    FillRootBox();
    if (FRoot) {
      // Root, folder and subfolder are set in this order because each list is filled from the
      // choice before it. ListDirs may have preselected the folder of the page in front; the next
      // line replaces that, with -1 for the root itself where no FDir was given.
      RootBox->setCurrentIndex(RootBox->findData(QVariant::fromValue<void*>(FRoot)));
      ListDirs(FRoot);
      // Holds only while GetDirNames lists the folders in the order in which IndexOfDir counts
      // them.
      DirBox->setCurrentIndex(FDir ? FRoot->IndexOfDir(FDir) : -1);
      ListSubDirs();
      SubDirBox->setCurrentIndex(SubDirBox->findText(wintext::ToQt(FSubDir)));
    } else {
      ListDirs(SelectedRoot());
    }
  }
  QDialog::showEvent(event);
}

// accept and reject both end here, so the folder is remembered after a cancel too. It may run
// twice for one dialog: RunTemplateScript closes the dialog before the script, and NextBtnClick
// accepts it afterwards.
void TNewFileForm2::done(int result) {
  if (Program().SysUser) {
    const std::string folder = PathText(IPathEd);
    // An empty folder stays empty rather than turning into "\".
    Program().SysUser->Util1Path = folder.empty() ? folder : AppendBackslash(folder);
  }
  QDialog::done(result);
}

// Replaces FEntries and the rows in one go and returns their number. Any pointer obtained from
// SelectedEntry before the call is dead afterwards.
int TNewFileForm2::LoadTemplateList() {
  FEntries.clear();
  for (const std::string& path : TemplateDescriptors(FileExtTab->currentIndex()))
    FEntries.push_back(ReadTemplateEntry(path));
  ListView->setUpdatesEnabled(false);
  ListView->clear();
  const QIcon page = style()->standardIcon(QStyle::SP_FileIcon);
  const QIcon wizard = style()->standardIcon(QStyle::SP_FileDialogInfoView);
  for (size_t i = 0; i < FEntries.size(); ++i) {
    const TTemplateEntry& entry = FEntries[i];
    auto* item = new QTreeWidgetItem(
        ListView,
        {wintext::ToQt(entry.Caption), wintext::ToQt(entry.TypeName), wintext::ToQt(entry.Info)});
    // ImageIndex 1 marks a template whose page is made by the HTML wizard; CreateFromTemplate
    // tests the same value.
    item->setIcon(0, entry.ImageIndex == 1 ? wizard : page);
    item->setData(0, Qt::UserRole, static_cast<int>(i));
  }
  // Long names widen their column rather than being cut.
  const int width = ListView->columnWidth(0);
  // The column is never narrowed here: from 110, contents of 150 give 150, and a later tab that
  // needs only 60 leaves it at 150.
  ListView->resizeColumnToContents(0);
  ListView->setColumnWidth(0, std::max(width, ListView->columnWidth(0)));
  ListView->setUpdatesEnabled(true);
  return static_cast<int>(FEntries.size());
}

// The current row need not be selected, so both are checked, and the index is tested against the
// size of FEntries. The result points into FEntries; copy the entry if it has to outlive a reload.
const TTemplateEntry* TNewFileForm2::SelectedEntry() const {
  QTreeWidgetItem* item = ListView->currentItem();
  if (!item || !item->isSelected()) return nullptr;
  const int index = item->data(0, Qt::UserRole).toInt();
  return index >= 0 && index < static_cast<int>(FEntries.size()) ? &FEntries[index] : nullptr;
}

// Compares whole captions without regard to case and takes the first match. Without a match the
// selection stays as it was.
bool TNewFileForm2::SelectCaption(const std::string& caption) {
  const auto found = ListView->findItems(wintext::ToQt(caption), Qt::MatchFixedString, 0);
  if (found.isEmpty()) return false;
  ListView->setCurrentItem(found.first());
  found.first()->setSelected(true);
  return true;
}

// Selects the first row in sorted order, which need not be FEntries[0], so that "Next" has a
// template to work with.
void TNewFileForm2::FileExtTabChange() {
  if (LoadTemplateList() > 0) {
    ListView->setCurrentItem(ListView->topLevelItem(0));
    ListView->topLevelItem(0)->setSelected(true);
  }
  // Called directly so that the description and picture are also reset where the new tab is empty.
  ListViewSelectItem();
  const bool favorites = FileExtTab->currentIndex() == kFavoritesCategory;
  AddFavBtn->setEnabled(!favorites);
  EditTViewBtn->setEnabled(!favorites && !CompanionPaths().TemplateEditorPath.empty());
  DelFavBtn->setEnabled(favorites);
  // Has to follow the three lines above, because the menu takes its state from the buttons.
  ListPopUpPopup();
}

// The menu has no conditions of its own but mirrors the buttons. Deleting a template has no button
// and follows AddFavBtn, so it is hidden on the favorites tab.
void TNewFileForm2::ListPopUpPopup() {
  FRemoveFavM->setVisible(DelFavBtn->isEnabled());
  FAddFavM->setVisible(AddFavBtn->isEnabled());
  FEditTemplM->setVisible(EditTViewBtn->isEnabled());
  FDelTemplM->setVisible(AddFavBtn->isEnabled());
}

void TNewFileForm2::ListViewSelectItem() {
  const TTemplateEntry* entry = SelectedEntry();
  InfoMemo->setPlainText(wintext::ToQt(
      entry && !entry->Over.empty() ? entry->Over : std::string("No additional comments")));
  // Stays null without an entry, a descriptor or a picture path, and when the file can't be read
  // or decoded. All these cases end in showing PreviewLbl instead.
  QPixmap picture;
  if (entry && !entry->DescriptorPath.empty() && !entry->PicturePath.empty()) {
    std::string bytes;
    if (ReadFileBytes(entry->PicturePath, bytes))
      picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<uint>(bytes.size()));
  }
  // Only a picture larger than the 160 by 120 label is scaled, and its proportions are not kept:
  // 320 by 120 is squeezed to 160 by 120, while 100 by 80 stays as it is.
  if (!picture.isNull() &&
      (picture.width() > InfoImg->width() || picture.height() > InfoImg->height()))
    picture = picture.scaled(InfoImg->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  InfoImg->setPixmap(picture);
  InfoImg->setVisible(!picture.isNull());
  PreviewLbl->setVisible(picture.isNull());
}

bool TNewFileForm2::eventFilter(QObject* watched, QEvent* event) {
  // The row selected before a press tells a click on it from one that selects.
  if (watched == ListView->viewport() && event->type() == QEvent::MouseButtonPress)
    FClickedBefore = ListView->currentItem();
  // The press is only observed; passing it on lets the list select the row as usual.
  return QDialog::eventFilter(watched, event);
}

// The filter sees a press before the list does, so FClickedBefore is the row that was current
// until then. With row A current, a click on A moves on, and a click on B only selects B. Since
// FileExtTabChange selects the first row, a single click on that one is enough.
void TNewFileForm2::ListViewClick(QTreeWidgetItem* item) {
  // A click on the row that was already selected acts as "Next".
  if (item && item == FClickedBefore && Notebook->currentIndex() == 0) NextBtnClick();
  // Each click is compared with the press that belongs to it, never with an older one. The pointer
  // is compared but not followed.
  FClickedBefore = nullptr;
}

// The tree imitates an icon list: without header, type and description, only icon and caption
// remain.
void TNewFileForm2::LIViewBtnClick() {
  ListView->setIconSize(QSize(32, 32));
  ListView->setHeaderHidden(true);
  ListView->setColumnHidden(1, true);
  ListView->setColumnHidden(2, true);
}

void TNewFileForm2::SIViewBtnClick() {
  // Hides the header and columns but also sets icons of 32, so the smaller size must be set after
  // it.
  LIViewBtnClick();
  ListView->setIconSize(QSize(16, 16));
}

void TNewFileForm2::TVViewBtnClick() {
  ListView->setIconSize(QSize(16, 16));
  ListView->setHeaderHidden(false);
  ListView->setColumnHidden(1, false);
  ListView->setColumnHidden(2, false);
}

void TNewFileForm2::AddFavBtnClick() {
  if (const TTemplateEntry* entry = SelectedEntry()) AddFavorite(*entry);
}

void TNewFileForm2::DelFavBtnClick() {
  const TTemplateEntry* entry = SelectedEntry();
  if (!entry) return;
  // The favorite is found by its caption. The reload that follows invalidates entry, so nothing
  // may use it after that.
  RemoveFavorite(entry->Caption);
  LoadTemplateList();
}

void TNewFileForm2::DelTemplMClick() {
  const TTemplateEntry* entry = SelectedEntry();
  if (!entry || entry->DescriptorPath.empty()) return;
  if (desktop::MessageDlg(
          "Удалить с диска файл "_w + files::ShownPathText(entry->DescriptorPath) + "?",
          desktop::Icon::Question, desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return;
  DeleteTemplate(*entry);
  // Unlike LoadTemplateList alone, this also selects a row again and refreshes the description of
  // the deleted template.
  FileExtTabChange();
}

void TNewFileForm2::EditTViewBtnClick() {
  const TTemplateEntry* entry = SelectedEntry();
  const std::string& editor = CompanionPaths().TemplateEditorPath;
  if (entry && !editor.empty()) RunProgramOnFile(editor, entry->DescriptorPath);
}

// Fills the list from the table of file types and proposes one extension. The first source is the
// default of the type. If that is empty, the project page falls back on the unit type, and the
// disk page on the template's own extension, so "page.htm" proposes "htm". The proposal may stay
// empty; CreateFromTemplate then asks.
void TNewFileForm2::FillExtensions(QComboBox* box, const TTemplateEntry& entry,
                                   bool unitTypeFallback) {
  box->clear();
  std::string ext;
  // A type number beyond the table skips it, leaving the list empty and ext to the fallbacks.
  if (const TFilesOpt* types = FileTypes(); types && entry.FileType < types->Count()) {
    for (const auto& option : types->Kinds[entry.FileType].Exts)
      box->addItem(wintext::ToQt(option.Ext));
    types->GetDefExt(entry.FileType, ext);
  }
  if (ext.empty() && unitTypeFallback && entry.UnitType >= 0)
    UnitTypeExtension(entry.UnitType, ext);
  if (ext.empty() && !unitTypeFallback) ext = GetExtNoDot(entry.TemplatePath);
  box->setEditText(wintext::ToQt(ext));
  box->setCurrentText(wintext::ToQt(ext));
}

// One button has two roles: on page 0 it leads to the page for the place, on the others it creates
// the file. When creation returns false the dialog stays open, so the entries can be corrected.
void TNewFileForm2::NextBtnClick() {
  if (Notebook->currentIndex() != 0) {
    if (CreateFromTemplate()) accept();
    return;
  }
  const TTemplateEntry* entry = SelectedEntry();
  if (!entry) {
    Say("Сначала выберите один из вариантов"_w);
    return;
  }
  TitleLbl->setText(wintext::ToQt("Укажите расположение файла на диске "_w));
  if (ToProjChk->isChecked() && Program().CurrentProject) {
    FillExtensions(FEBox, *entry, true);
    Notebook->setCurrentIndex(1);
  } else {
    FillExtensions(IFEBox, *entry, false);
    Notebook->setCurrentIndex(2);
  }
  BackBtn->setEnabled(true);
  NextBtn->setText(wintext::ToQt("&Готово"_w));
}

// Returns to the templates from either page. The names typed so far stay in their fields, but the
// extension is proposed anew at the next "Next".
void TNewFileForm2::BackBtnClick() {
  TitleLbl->setText(wintext::ToQt("Выберите тип файла "_w));
  NextBtn->setText(wintext::ToQt("&Далее >"_w));
  BackBtn->setEnabled(false);
  Notebook->setCurrentIndex(0);
}

// With no row current the data is empty and the result is nullptr.
TProjectRoot* TNewFileForm2::SelectedRoot() const {
  return static_cast<TProjectRoot*>(RootBox->currentData().value<void*>());
}

// Index -1 means that the file goes into the root itself, and gives nullptr.
TDir* TNewFileForm2::SelectedDir() const {
  TProjectRoot* root = SelectedRoot();
  return root && DirBox->currentIndex() >= 0 ? root->FindDir(Text(DirBox)) : nullptr;
}

void TNewFileForm2::ListDirs(TProjectRoot* root) {
  SetItems(DirBox, root ? root->GetDirNames() : std::vector<std::string>{});
  // A combo box that gets its first item makes it current; -1 undoes that, so the root itself is
  // proposed and not its first folder.
  DirBox->setCurrentIndex(-1);
  SetItems(SubDirBox, {});
  // The folder proposed is that of the project page in front where it lies in the root, else
  // the root itself.
  const TUnit* front = FrontProjectUnit();
  // A page of another root, or one lying directly in this root, proposes no folder.
  if (!root || !front || front->RootIndex != root->RootID || front->Folder.empty()) return;
  // A name missing from the list gives -1 and so falls back to the root. The folder has to be set
  // before ListSubDirs, which reads it from the box.
  DirBox->setCurrentIndex(DirBox->findText(wintext::ToQt(front->Folder)));
  ListSubDirs();
  SubDirBox->setCurrentIndex(SubDirBox->findText(wintext::ToQt(front->SubFolder)));
}

// Depends on the current row of DirBox. Without a folder the list is emptied, so no subfolder of
// an earlier choice can remain.
void TNewFileForm2::ListSubDirs() {
  const TDir* dir = SelectedDir();
  SetItems(SubDirBox, dir ? dir->SubDirs : std::vector<std::string>{});
  SubDirBox->setCurrentIndex(-1);
}

// Differs from ListDirs in that it proposes nothing: the user has just picked a root, and the page
// in front no longer matters.
void TNewFileForm2::RootBoxChange() {
  SetItems(DirBox, SelectedRoot() ? SelectedRoot()->GetDirNames() : std::vector<std::string>{});
  DirBox->setCurrentIndex(-1);
  SetItems(SubDirBox, {});
}

void TNewFileForm2::DirBoxChange() { ListSubDirs(); }

void TNewFileForm2::PickNewFolder(bool subFolder) {
  // The picker is a slot that may be unfilled; the buttons then do nothing.
  if (!NewFolderPicker()) return;
  // The folder is passed only for a subfolder. With none selected it is nullptr there too, and the
  // picker is called just as for a new folder.
  const TNewFolderPick pick =
      NewFolderPicker()(SelectedRoot(), subFolder ? SelectedDir() : nullptr);
  if (pick.Result != desktop::mrOk) return;
  // The names are read again from the root first; in the old list findText would not find a folder
  // just made.
  RootBoxChange();
  DirBox->setCurrentIndex(DirBox->findText(wintext::ToQt(pick.Folder)));
  ListSubDirs();
  SubDirBox->setCurrentIndex(SubDirBox->findText(wintext::ToQt(pick.SubFolder)));
  // In a new folder the untouched default name turns into "index"; a name the user typed is kept.
  if (!subFolder && FNEd->text() == "untitled") FNEd->setText("index");
}

void TNewFileForm2::NewDirBtnClick() { PickNewFolder(false); }
void TNewFileForm2::NewSubDirBtnClick() { PickNewFolder(true); }

void TNewFileForm2::BrowsePathBtnClick() {
  desktop::FileDialog dialog;
  dialog.InitialDir = PathText(IPathEd);
  dialog.FileName = "untitled." + Text(IFEBox);
  dialog.Filter = AllFileTypesFilter("", "") + AllFilesFilter();
  // Type 0 picks filter 1, type 1 filter 2. This relies on AllFileTypesFilter listing the types in
  // the order of their numbers.
  if (const TTemplateEntry* entry = SelectedEntry()) dialog.FilterIndex = entry->FileType + 1;
  if (!desktop::Get().SaveFile(dialog)) return;
  // The dialog only picks a path, which is split over three fields: "C:\site\news.htm" gives the
  // folder, "news" and "htm". DiskTarget joins them again later.
  SetPathText(IPathEd, ExtractFilePath(dialog.FileName));
  IFNEd->setText(wintext::ToQt(StripExtension(ExtractFileName(dialog.FileName))));
  IFEBox->setEditText(wintext::ToQt(GetExtNoDot(dialog.FileName)));
}

// Whether a folder enters the path is decided by the index, not by the text: -1 leaves it out.
// CreateFromTemplate turns back without a root before it comes to this.
std::string TNewFileForm2::ProjectTarget() const {
  TProjectRoot* root = SelectedRoot();
  const std::string folder = DirBox->currentIndex() >= 0 ? Text(DirBox) : std::string();
  const std::string subFolder = SubDirBox->currentIndex() >= 0 ? Text(SubDirBox) : std::string();
  return JoinPath(root ? root->FullFolder : std::string(),
                  {folder, subFolder, AddDefaultExt(Text(FNEd), Text(FEBox))});
}

// Completes the name with AddDefaultExt just as IsTargetValid does, so the name checked is the
// name used.
std::string TNewFileForm2::DiskTarget() const {
  return AppendBackslash(PathText(IPathEd)) + AddDefaultExt(Text(IFNEd), Text(IFEBox));
}

// The disk page asks for an existing folder, a name and nothing more. The project page asks for a
// root and a name not yet taken at that place in the project, without looking at the folder on
// disk.
bool TNewFileForm2::IsTargetValid() const {
  // A typed name is the file's name in the chosen folder, never a way out of it.
  if (Notebook->currentIndex() != 1)
    return DirectoryExists(PathText(IPathEd)) && !IFNEd->text().isEmpty() &&
           IsBareName(AddDefaultExt(Text(IFNEd), Text(IFEBox)));
  TProjectRoot* root = SelectedRoot();
  if (!root || FNEd->text().isEmpty() || !IsBareName(AddDefaultExt(Text(FNEd), Text(FEBox))))
    return false;
  const TDir* dir = SelectedDir();
  const std::string subFolder = SubDirBox->currentIndex() >= 0 ? Text(SubDirBox) : std::string();
  // Here -1 stands for the root itself, as it does in the boxes.
  return !root->UnitExists(dir ? root->IndexOfDir(dir) : -1, subFolder,
                           AddDefaultExt(Text(FNEd), Text(FEBox)));
}

// Makes the file in a fixed order: first the checks and questions, then resources, template,
// registration or opening, and last the script. Nothing is written before the checks have passed,
// and false keeps the dialog open.
bool TNewFileForm2::CreateFromTemplate() {
  const bool intoProject = Notebook->currentIndex() == 1;
  if (intoProject && !SelectedRoot()) return false;
  const TTemplateEntry* selected = SelectedEntry();
  if (!selected) return false;
  // A copy, so the entry stays valid whatever happens to FEntries while the message boxes, the
  // HTML wizard and the script run.
  const TTemplateEntry entry = *selected;
  // A file without an extension is allowed, but only after the user confirms it.
  if ((intoProject ? FEBox : IFEBox)->currentText().isEmpty() &&
      desktop::MessageDlg("Расширение не было указано. Продолжить?"_w, desktop::Icon::Warning,
                          desktop::mbOK | desktop::mbCancel) != desktop::mrOk)
    return false;
  if (!IsTargetValid()) {
    Say("Прежде чем продолжить, укажите правильное имя файла!"_w);
    return false;
  }
  const std::string target = intoProject ? ProjectTarget() : DiskTarget();
  // Asked for files on disk only; on the project page IsTargetValid has already looked for the
  // name in the project.
  if (!intoProject && Program().MainWindow &&
      Program().MainWindow->FindPageByFileName(target) >= 0) {
    Say("Файл с указанным именем уже загружен."_w);
    return false;
  }
  // A file on disk that is not in the project is not overwritten unasked either.
  if (!MayOverwrite(target)) return false;
  // The HTML wizard generates the page itself, so neither the template nor its resources are
  // copied on this path.
  if (entry.ImageIndex == 1) return MakeHtmlWizardPage(entry);
  // Runs before the template is copied, and its outcome does not stop the work.
  CopyResources(entry, intoProject);
  if (!CopyTemplate(entry, target, intoProject)) {
    Say("Ошибка совместного доступа: файл занят другой программой"_w);
    return false;
  }
  if (intoProject) {
    if (!MakeProjectFile(entry, target)) return false;
  } else if (Shell()) {
    // The two -1 stand where a project file passes its unit and root indexes.
    Shell()->OpenFilePage(target, -1, -1);
  }
  if (!entry.ScriptPath.empty()) RunTemplateScript(entry.ScriptPath);
  return true;
}

bool TNewFileForm2::CopyTemplate(const TTemplateEntry& entry, const std::string& target,
                                 bool intoProject) const {
  const TProject* project = Program().CurrentProject;
  // A project file takes the encoding of its root. A file on disk takes that of the open project,
  // if there is one, although it does not join it.
  const TDecoration* decoration = intoProject ? &SelectedRoot()->Decoration
                                  : project   ? &project->Decoration
                                              : nullptr;
  // Only type 0 is converted; other types, and files made without a project, are copied as they
  // stand.
  if (entry.FileType != 0 || !decoration) return CopyFile(entry.TemplatePath, target, false);
  // A page takes the project's encoding and says so.
  std::string bytes;
  // If the template can't be read, the second half is not evaluated and the target is left
  // untouched.
  return ReadFileBytes(entry.TemplatePath, bytes) &&
         WriteFileBytes(target, NewPageBytes(TextOfFileBytes(bytes), decoration->CodePageName));
}

// Hands the chosen place to the HTML wizard and closes this dialog whatever the answer was. The
// result only decides about the script, which is skipped on mrAbort.
bool TNewFileForm2::MakeHtmlWizardPage(const TTemplateEntry& entry) {
  THtmlWizardRequest request;
  request.ProjectMode = Notebook->currentIndex() == 1;
  if (request.ProjectMode) {
    request.Root = SelectedRoot();
    if (request.Root->NumDirs() > 0) request.Dir = SelectedDir();
    request.SubDir = SubDirBox->currentIndex() >= 0 ? Text(SubDirBox) : std::string();
    request.TargetPath = ProjectTarget();
  } else {
    request.TargetPath = DiskTarget();
  }
  const int result = RunFileWizard(request);
  // Both branches close the dialog, as RunTemplateScript calls done itself.
  if (!entry.ScriptPath.empty() && result != desktop::mrAbort)
    RunTemplateScript(entry.ScriptPath);
  else
    done(desktop::mrOk);
  return true;
}

// For a disk folder the files go through CopyAsking one by one. For a project a single question
// covers them all, and a "no" still lets the new file be made without them.
void TNewFileForm2::CopyResources(const TTemplateEntry& entry, bool intoProject) {
  const std::vector<std::string> resources = TemplateResources(entry);
  if (resources.empty()) return;
  if (!intoProject) {
    for (const std::string& resource : resources)
      CopyAsking(resource, AppendBackslash(PathText(IPathEd)) + ExtractFileName(resource));
    return;
  }
  if (desktop::MessageDlg("Внести в проект связанные с шаблоном файлы?"_w, desktop::Icon::Question,
                          desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return;
  // The resources go to the same root, folder and subfolder as the new file.
  for (const std::string& resource : resources)
    PickIntoProject(SelectedRoot(), SelectedDir(),
                    SubDirBox->currentIndex() >= 0 ? Text(SubDirBox) : std::string(), resource);
}

// Registers a file that CreateFromTemplate has already written. When the project refuses the unit,
// the user sees the reason, and the file remains on disk. The caller has checked that a root is
// selected.
bool TNewFileForm2::MakeProjectFile(const TTemplateEntry& entry, const std::string& target) {
  TProjectRoot& root = *SelectedRoot();
  auto unit = std::make_unique<TUnit>();
  unit->Name = ExtractFileName(target);
  unit->Folder = DirBox->currentIndex() >= 0 ? Text(DirBox) : std::string();
  unit->SubFolder = SubDirBox->currentIndex() >= 0 ? Text(SubDirBox) : std::string();
  unit->RootIndex = root.RootID;
  unit->UnitType.TypeId = entry.FileType;
  // Types from 11 up are added to the project but not opened.
  unit->Open = entry.FileType < 11;
  unit->FullPath = target;
  // Read before the unit is added, so it is the next free position: with five units, numbered 0 to
  // 4, the new one gets 5.
  unit->Index = root.NumUnits();
  unit->Upload = root.Uploaded;
  TUnit* added = nullptr;
  try {
    // Ownership passes to the project and unit is empty from here on, so the lines below work with
    // the borrowed pointer added.
    added = Program().CurrentProject->AddUnit(std::move(unit), root);
  } catch (const EProjectLimit& limit) {
    Say(limit.what());
    return false;
  }
  IShellServices* shell = Shell();
  // Without a shell there is no tree and no page to update, but the unit is in the project, so
  // this counts as success.
  if (!shell) return true;
  // Where the tree has no node for the folder, it is left as it is and the page is still opened.
  if (auto* node = shell->FindLocationNode(added->RootIndex, added->Folder, added->SubFolder))
    Program().MainWindow->ProjTree().AddUnitNode(node, added->Name, added,
                                                 added->UnitType.TypeId + 3);
  if (added->Open) shell->OpenFilePage(target, added->Index, added->RootIndex);
  return true;
}

// Closes the dialog first and lets pending events be handled, so the script does not start behind
// a modal window. The path of the script travels as the Text of the place.
void TNewFileForm2::RunTemplateScript(const std::string& script) {
  done(desktop::mrOk);
  QApplication::processEvents();
  TLaunchPlace place;
  place.Text = script;
  RunLauncher("RunScript", place);
}

// The place must be set before RunModal, as showEvent reads it. With a null root the dialog
// proposes the place of the page in front, and dir and subDir are ignored.
int RunNewFileForm(TProjectRoot* root, TDir* dir, const std::string& subDir) {
  TNewFileForm2 form;
  form.FRoot = root;
  form.FDir = dir;
  form.FSubDir = subDir;
  return desktop::Get().RunModal(form);
}
