/*
 * Lets a picture be chosen from a folder list, previews it, and writes an image element into the
 * active editor page. A selected list entry fills the size, file name and ALT fields, and OK
 * builds the element from those fields and places the file through the project or beside the page.
 * Bitmaps and clipboard pictures can pass through the optimizer, after which the list is read
 * again. The dialog's presets must be set before FormShow, which fills the project boxes from
 * them. FShownPath, FAutoAlt and the FPic fields describe the last picture shown and are shared by
 * preview, conversion and insertion.
 */
#include "authoring/picture/insertimgform.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "authoring/common/externalfile.h"
#include "authoring/common/markup.h"
#include "authoring/picture/pictureplace.h"
#include "authoring/tagdialogs/tagattributes.h"
#include "controls/dialoghelpers.h"
#include "controls/filelist.h"
#include "controls/placerows.h"
#include "controls/shelltree.h"
#include "images/animator/gifanimator.h"
#include "images/imageinfo/dcimageinfo.h"
#include "images/picture/shownpicture.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/launch.h"
#include "platform/files/files.h"
#include "platform/shown/filesize.h"
#include "platform/shown/plural.h"
#include "platform/shown/shownname.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/syntaxopt.h"
#include "project/settings/windowopt.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shellapi/pickers.h"
#include "shellapi/shellservices.h"

namespace {

const std::string kConvertQuestion = "Преобразовать рисунок в JPEG или PNG?"_w;

// Goes by the extension alone, without opening the file. An empty path has no extension and so
// gives false, which keeps the convert command disabled when nothing is selected.
bool IsBitmap(const std::string& path) { return wintext::SameText(ExtractFileExt(path), ".bmp"); }

// Qt may return no clipboard data at all, so the pointer is tested before its content.
bool ClipboardHoldsPicture() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

// Refills a box and leaves nothing chosen. Qt makes the first item current when items go into an
// empty box, so without the reset to -1 a folder would appear chosen that nobody picked. Callers
// select an entry afterwards if they have one.
void SetItems(QComboBox* box, const std::vector<std::string>& items) {
  const QSignalBlocker blocker(box);
  box->clear();
  for (const std::string& item : items) box->addItem(wintext::ToQt(item));
  box->setCurrentIndex(-1);
}

}  // namespace

std::string AddDefaultExtension(const std::string& name, const std::string& ext) {
  return ext.empty() ? name : AddDefaultExt(name, ext);
}

// The order matters: ShowFolder needs the tree, the list and a current filter. The home folder is
// shown first so that the list has a folder even when no placement was saved or its folder no
// longer exists.
TInsertImgForm::TInsertImgForm(QWidget* parent) : QDialog(parent) {
  setObjectName("InsertImgForm");
  setWindowTitle("Insert picture dialog");
  BuildLayout();
  FillFilterBox();
  ShowFolder(files::HomeDir());
  TWindowOpt placement;
  if (placement.LoadPlacement(*this) && DirectoryExists(placement.Path)) ShowFolder(placement.Path);
}

// Creates the widgets and then connects them. The pages must be built before the connections,
// because RootBox, DirBox, AltEd and the folder buttons come into being there. Widgets made
// without a parent are owned by the dialog once its layout takes them in.
void TInsertImgForm::BuildLayout() {
  ShellTree1 = Named(new TShellTree, "ShellTree1");
  ShellTree1->OnChange = [this](TShellNode*) { ShellTree1Change(); };
  FileListBox = Named(new QListWidget, "FileListBox");
  FileListBox->setContextMenuPolicy(Qt::CustomContextMenu);
  FilePopup = new QMenu(this);
  ConverttoM = Named(FilePopup->addAction("Convert Bitmap..."), "ConverttoM");
  NewfromclipM = Named(FilePopup->addAction("New from clipboard..."), "NewfromclipM");
  FilterBox = Named(new QComboBox, "FilterBox");
  auto* left = new QVBoxLayout;
  left->addWidget(ShellTree1, 2);
  left->addWidget(FileListBox, 3);
  left->addWidget(FilterBox);

  auto* heading = NewCaption("Label1", "Insert picture");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  PictureLbl = Named(new QLabel("Preview "), "PictureLbl");
  PictureBox = Named(new QFrame, "PictureBox");
  PictureBox->setFrameShape(QFrame::StyledPanel);
  PictureBox->setFixedSize(FBoxWidth, FBoxHeight);
  // The still picture and the animator lie on top of each other in the same box. ShowScaledPreview
  // and ImageClick hide one when they show the other.
  Image = Named(new QLabel(PictureBox), "Image");
  Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image->setGeometry(0, 0, FBoxWidth, FBoxHeight);
  GIFAnimator = Named(new gifctrl::TAuxGIFAnimator(PictureBox), "GIFAnimator");
  GIFAnimator->setGeometry(0, 0, FBoxWidth, FBoxHeight);
  GIFAnimator->hide();
  // A QLabel has no clicked signal, so mouse presses on both preview widgets are caught in
  // eventFilter.
  Image->installEventFilter(this);
  GIFAnimator->installEventFilter(this);
  Tabs = Named(new QTabWidget, "PageControl1");
  Tabs->addTab(BuildImagePage(), " Image ");
  Tabs->addTab(BuildProjectPage(), " Project ");

  CopyChk = Named(new QCheckBox("Copy file"), "CopyChk");
  CopyChk->setChecked(true);
  NextBtn = Named(new QPushButton("OK"), "NextBtn");
  NextBtn->setDefault(true);
  CancelBtn = Named(new QPushButton("Cancel"), "CancelBtn");
  HelpBtn = Named(new QPushButton("&Help"), "HelpBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CopyChk);
  buttons->addStretch();
  buttons->addWidget(NextBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);

  auto* right = new QVBoxLayout;
  right->addWidget(heading);
  right->addWidget(NewCaption("Label2", "Please specify selected image attributes "));
  right->addWidget(PictureLbl);
  right->addWidget(PictureBox, 0, Qt::AlignHCenter);
  right->addWidget(Tabs);
  right->addStretch();
  right->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right, 0);
  resize(700, 500);

  // QComboBox emits activated only for a choice by the user. Code that sets an index must
  // therefore do the follow-up work itself, as PickNewFolder does.
  connect(FilterBox, &QComboBox::activated, this, [this] {
    ReadFileList();
    RemoveDuplicateFiles();
  });
  // Unlike activated, this signal also follows changes made by code: when SelectFile moves the
  // current row, FileListBoxClick runs, unless the list's signals are blocked.
  connect(FileListBox, &QListWidget::currentRowChanged, this, &TInsertImgForm::FileListBoxClick);
  connect(FileListBox, &QListWidget::itemDoubleClicked, this, &TInsertImgForm::FileListBoxDblClick);
  // Both commands are enabled afresh each time the menu opens, since the selection and the
  // clipboard may have changed in between.
  connect(FileListBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    ConverttoM->setEnabled(IsBitmap(SelectedPath()));
    NewfromclipM->setEnabled(ClipboardHoldsPicture());
    FilePopup->exec(FileListBox->mapToGlobal(at));
  });
  connect(ConverttoM, &QAction::triggered, this, &TInsertImgForm::FileListBoxDblClick);
  connect(NewfromclipM, &QAction::triggered, this, &TInsertImgForm::NewfromclipMClick);
  connect(RootBox, &QComboBox::activated, this, &TInsertImgForm::RootBoxChange);
  connect(DirBox, &QComboBox::activated, this, &TInsertImgForm::DirBoxChange);
  connect(NewDirBtn, &QPushButton::clicked, this, &TInsertImgForm::NewDirBtnClick);
  connect(NewSubDirBtn, &QPushButton::clicked, this, &TInsertImgForm::NewSubDirBtnClick);
  connect(NextBtn, &QPushButton::clicked, this, &TInsertImgForm::NextBtnClick);
  // textEdited is not emitted by setText, so AltEdEdited can rewrite the field without being
  // called again.
  connect(AltEd, &QLineEdit::textEdited, this, &TInsertImgForm::AltEdEdited);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, [] { desktop::Get().ShowHelp(1060); });
}

QWidget* TInsertImgForm::BuildImagePage() {
  auto* page = Named(new QWidget, "ImageSheet");
  AlignBox = Named(new QComboBox, "AlignBox");
  // The order must match kAlign in BuildImgTag, which is looked up by this index. A new entry has
  // to go into both lists at the same position, and the upper bound tested there must grow with
  // them.
  AlignBox->addItems({"None", "Left", "Right", "Middle", "Top", "Bottom"});
  AlignBox->setCurrentIndex(0);
  BorderSpn = Named(new QSpinBox, "BorderSpn");
  BorderSpn->setRange(0, 100);
  AltEd = Named(new QLineEdit, "AltEd");
  TitleEd = Named(new QLineEdit, "TitleEd");
  ClassEd = Named(new QLineEdit, "ClassEd");
  IdEd = Named(new QLineEdit, "IdEd");
  AndNameChk = Named(new QCheckBox("And &NAME"), "AndNameChk");
  auto* grid = new QGridLayout(page);
  grid->addWidget(NewCaption("AlignLbl", "A&lignment:", AlignBox), 0, 0);
  grid->addWidget(AlignBox, 0, 1);
  grid->addWidget(NewCaption("BorderLbl", "&Border:", BorderSpn), 0, 2);
  grid->addWidget(BorderSpn, 0, 3);
  grid->addWidget(NewCaption("AltLbl", "Alt te&xt:", AltEd), 1, 0);
  grid->addWidget(AltEd, 1, 1, 1, 3);
  grid->addWidget(NewCaption("TitleLbl", "&Tooltip:", TitleEd), 2, 0);
  grid->addWidget(TitleEd, 2, 1, 1, 3);
  grid->addWidget(NewCaption("ClassLbl", "&CSS Class:", ClassEd), 3, 0);
  grid->addWidget(ClassEd, 3, 1, 1, 3);
  grid->addWidget(NewCaption("IdLbl", "DOM &ID:", IdEd), 4, 0);
  grid->addWidget(IdEd, 4, 1);
  grid->addWidget(AndNameChk, 4, 2, 1, 2);
  return page;
}

// The root, folder and subfolder rows come from a shared helper. The file name and extension are
// added below them from row 3, so extra rows in the helper would collide with them.
QWidget* TInsertImgForm::BuildProjectPage() {
  NewPUGrp = Named(new QWidget, "NewPUGrp");
  auto* grid = new QGridLayout(NewPUGrp);
  const TPlaceRows place = AddPlaceRows(*grid, "New...", "New...");
  RootBox = place.RootBox;
  DirBox = place.DirBox;
  SubDirBox = place.SubDirBox;
  NewDirBtn = place.NewDirBtn;
  NewSubDirBtn = place.NewSubDirBtn;
  FNEd = Named(new QLineEdit, "FNEd");
  FEBox = Named(new QComboBox, "FEBox");
  // Editable, because the extension is put in as free text by setEditText and need not be in the
  // box's list.
  FEBox->setEditable(true);
  grid->addWidget(NewCaption("FNLbl", "File &Name:", FNEd), 3, 0);
  grid->addWidget(FNEd, 3, 1, 1, 2);
  grid->addWidget(NewCaption("FELbl", "&Extension:", FEBox), 4, 0);
  grid->addWidget(FEBox, 4, 1, 1, 2);
  return NewPUGrp;
}

// The text is a run of description and mask pairs separated by bars. The first entry must be made
// current here, since ReadFileList takes its mask from the current one.
void TInsertImgForm::FillFilterBox() {
  AddFilterItems(*FilterBox,
                 FileTypeFilter(kPictureType) + "Все файлы (*.*)|"_w + kAllFilesMask + "|");
  FilterBox->setCurrentIndex(0);
}

// Reads FProjectMode, FRoot, FDir and FSubDir, so they must be set beforehand.
void TInsertImgForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  const TProject* project = Program().CurrentProject;
  if (FProjectMode && project && FRoot) {
    RootBox->clear();
    // Each item carries its root's pointer as data, which SelectedRoot reads back. The project
    // keeps ownership, so the pointers are good only while it keeps those roots.
    for (const auto& root : project->GetRootList(true))
      RootBox->addItem(wintext::ToQt(root.Text), QVariant::fromValue<void*>(root.Object));
    RootBox->setCurrentIndex(RootBox->findData(QVariant::fromValue<void*>(FRoot)));
    // Setting the root's index does not run RootBoxChange, so the folder and subfolder boxes are
    // filled by hand, each list before its selection.
    SetItems(DirBox, FRoot->GetDirNames());
    DirBox->setCurrentIndex(FDir ? FRoot->IndexOfDir(FDir) : -1);
    SetItems(SubDirBox, FDir ? FDir->SubDirs : std::vector<std::string>{});
    SubDirBox->setCurrentIndex(SubDirBox->findText(wintext::ToQt(FSubDir)));
  } else {
    // RootBox stays empty here, so SelectedRoot gives null and InsertImageTag places the picture
    // beside the page.
    Tabs->setTabEnabled(Tabs->indexOf(NewPUGrp), false);
  }
  CopyChk->setChecked(CurrentSyntaxOpt().CopyObj);
}

// QDialog routes OK, Cancel, Escape and closing the window through here, so the placement is saved
// either way. The list's folder saved with it is the path the constructor opens next time.
void TInsertImgForm::done(int result) {
  TWindowOpt().SavePlacement(*this, FListFolder, -2);
  QDialog::done(result);
}

// The press is noted and then passed on to the base class, so the widgets still receive it.
bool TInsertImgForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == Image) ImageClick();
    if (watched == GIFAnimator) GIFAnimatorClick();
  }
  return QDialog::eventFilter(watched, event);
}

// The list follows a folder chosen in the tree (ShowFolder moves the tree as well).
void TInsertImgForm::ShellTree1Change() {
  // The backslash is added because FListFolder always ends in one. A folder that is already listed
  // is left alone, which ends the round trip when ShowFolder's own move of the tree reports back
  // here.
  const std::string folder = ShellTree1->GetPath();
  if (!folder.empty() && AppendBackslash(folder) != FListFolder) ShowFolder(folder);
}

void TInsertImgForm::ShowFolder(const std::string& folder) {
  if (!DirectoryExists(folder)) return;
  // Set before the tree moves, so that a change reported by SetPath finds the folder already
  // current and does not call ShowFolder again.
  FListFolder = AppendBackslash(folder);
  ShellTree1->SetPath(folder);
  ReadFileList();
  RemoveDuplicateFiles();
}

void TInsertImgForm::ReadFileList() {
  SetListNames(*FileListBox, FolderFileNames(FListFolder, FilterMask(*FilterBox)));
}

// Follows each ReadFileList and must use the same filter mask as that reading.
void TInsertImgForm::RemoveDuplicateFiles() {
  RemoveDuplicateEntries(*FileListBox, FilterMask(*FilterBox));
}

bool TInsertImgForm::SelectFile(const std::string& name) {
  const auto found = FileListBox->findItems(files::ShownName(name), Qt::MatchExactly);
  if (found.isEmpty()) return false;
  FileListBox->setCurrentItem(found.first());
  return true;
}

// The name can be joined on directly because FListFolder ends in a backslash.
std::string TInsertImgForm::SelectedPath() const {
  const QListWidgetItem* item = FileListBox->currentItem();
  return item ? FListFolder + ListName(*item) : std::string();
}

// A negative size, as for a file that cannot be measured, is written as 0.
std::string TInsertImgForm::AltTextOf(const std::string& path) const {
  return wintext::LowerCase(ExtractFileName(path)) +
         FormatSizeTextEn(false, std::max(0LL, FileSizeOf(path)));
}

void TInsertImgForm::AltEdEdited(const QString& now) {
  // Typing into the automatic text replaces it rather than adding to it.
  const QString automatic = wintext::ToQt(FAutoAlt);
  // Deletions and edits that do not lengthen the text are left as they are. Past this test the new
  // text is longer than the automatic one, so the loop below cannot read beyond its end.
  if (automatic.isEmpty() || now.size() <= automatic.size()) return;
  // Finds one inserted run by comparing what lies before and after it. If the automatic text were
  // "cat" and X is typed after the c, the text is "cXat": head is 1, added is 1, the rest "at"
  // matches, and the field becomes "X".
  qsizetype head = 0;
  while (head < automatic.size() && now[head] == automatic[head]) ++head;
  const qsizetype added = now.size() - automatic.size();
  // A different tail means more than a plain insertion, so the user's text stays untouched.
  if (now.mid(head + added) != automatic.mid(head)) return;
  AltEd->setText(now.mid(head, added));
}

void TInsertImgForm::ShowPictureInfo() {
  PictureLbl->setText(wintext::ToQt("Рисунок: "_w + std::to_string(FPicWidth) + "x" +
                                    std::to_string(FPicHeight) + ", " + std::to_string(FPicBits) +
                                    " бит/пиксель, "_w + BytesText(FPicSize) +
                                    (FPicDamaged ? "\n" + pictures::DamagedPictureNote() : "")));
}

// Makes the fields describe the selected file, replacing what was typed into the name, extension
// and ALT fields. With no selection, as after the list is emptied, the former values stay.
void TInsertImgForm::FileListBoxClick() {
  const std::string path = SelectedPath();
  if (path.empty()) return;
  FShownPath = path;
  const std::string name = ExtractFileName(path);
  FEBox->setEditText(wintext::ToQt(ExtractExtNoDot(name)));
  // The copy's name is proposed as one the project takes: "My photo.jpg" as "My_photo".
  SetText(FNEd, ValidFolderNameOf(StripExtension(name)));
  imageinfo::TDCImageInfo info;
  info.ReadFromFile(QString::fromStdString(files::ToNative(path)));
  FPicWidth = static_cast<std::uint16_t>(info.ImageWidth);
  FPicHeight = static_cast<std::uint16_t>(info.ImageHeight);
  FPicBits = static_cast<std::uint16_t>(info.ImageBits);
  FPicSize = static_cast<double>(std::max<std::int64_t>(0, info.FileSize));
  // Remembered apart from the field, so that AltEdEdited and NextBtnClick can tell automatic text
  // from typed text.
  FAutoAlt = AltTextOf(path);
  SetText(AltEd, FAutoAlt);
  // Must come before ShowPictureInfo, because it sets FPicDamaged, which the info text reads.
  ShowScaledPreview(path);
  ShowPictureInfo();
}

void TInsertImgForm::ShowScaledPreview(const std::string& path) {
  // Stops an animation left from the previous picture, so a new selection starts as a still image.
  GIFAnimator->SetAnimate(false);
  GIFAnimator->hide();
  const pictures::TShownPicture shown = pictures::ReadShownPicture(
      QString::fromStdString(files::ToNative(path)), false, QSize(FBoxWidth, FBoxHeight));
  FPicDamaged = shown.damaged;
  const QImage& picture = shown.image;
  Image->setPixmap(QPixmap::fromImage(picture));
  Image->show();
  const int width = picture.width(), height = picture.height();
  // A picture that fits is shown unscaled in the full box. The zero tests also keep an unreadable,
  // empty image out of the divisions below.
  if ((width <= FBoxWidth && height <= FBoxHeight) || width == 0 || height == 0) {
    Image->setScaledContents(false);
    Image->setGeometry(0, 0, FBoxWidth, FBoxHeight);
    return;
  }
  // The smaller ratio keeps the proportions and fits both sides. For an image of 1000 x 500 in the
  // 304 x 131 box the ratios are 0.304 and 0.262, so it is shown at 262 x 131.
  const double factor = std::min(double(FBoxWidth) / width, double(FBoxHeight) / height);
  Image->setScaledContents(true);
  Image->setGeometry(0, 0, int(std::lround(width * factor)), int(std::lround(height * factor)));
}

// Swaps the still preview for the running animation. Any failure to open or read the file returns
// before the swap, so the still image remains.
void TInsertImgForm::ImageClick() {
  if (!QString::fromStdString(FShownPath).contains(".gif", Qt::CaseInsensitive)) return;
  // Read without decoding: the animator decodes what it shows, at the size it shows it.
  QFile file;
  if (!files::OpenForReading(FShownPath, file)) return;
  gif::TGIFImage picture;
  try {
    picture.ReadGIF(file.readAll(), false);
  } catch (const std::exception&) {
    return;
  }
  // Undoes the stretching that GIFAnimatorClick may have left from an earlier animation.
  GIFAnimator->setGeometry(0, 0, FBoxWidth, FBoxHeight);
  GIFAnimator->SetAutoSize(true);
  GIFAnimator->SetStretch(false);
  GIFAnimator->SetImage(picture);
  Image->hide();
  GIFAnimator->show();
  // The picture's own size is its logical screen's, as the probe says.
  const gif::TGIFImage& shown = GIFAnimator->Image();
  // When the logical screen has no size, the image's own size is used. The result replaces
  // FPicWidth and FPicHeight, and so also goes into the element.
  const bool screen = shown.LogicalWidth() > 0 && shown.LogicalHeight() > 0;
  FPicWidth = static_cast<std::uint16_t>(screen ? shown.LogicalWidth() : shown.Width());
  FPicHeight = static_cast<std::uint16_t>(screen ? shown.LogicalHeight() : shown.Height());
  GIFAnimator->SetAnimate(true);
  ShowPictureInfo();
}

// Shrinks a running animation that is larger than the box in either direction. It borrows the
// rectangle ShowScaledPreview gave the now hidden Image. For a fitting picture that rectangle is
// the whole box, and stretching would enlarge it, hence the early return.
void TInsertImgForm::GIFAnimatorClick() {
  if (!GIFAnimator->Animate() || (FPicWidth <= FBoxWidth && FPicHeight <= FBoxHeight)) return;
  GIFAnimator->SetAutoSize(false);
  GIFAnimator->setGeometry(Image->geometry());
  GIFAnimator->SetStretch(true);
}

// Without an installed optimizer the result is empty, which callers treat just like a cancelled
// conversion. A picture held in memory is passed in loaded and must live until the call returns.
std::string TInsertImgForm::Optimize(const std::string& path, const std::string& sizeText,
                                     const QImage* loaded) {
  if (!ImageOptimizer()) return {};
  TImageOptimizeRequest request;
  request.SourcePath = path;
  request.SourceSizeText = sizeText;
  request.Loaded = loaded;
  return ImageOptimizer()(request);
}

void TInsertImgForm::FileListBoxDblClick() {
  const std::string path = SelectedPath();
  if (path.empty()) return;
  if (!IsBitmap(path)) {
    ShellOpenFile(path);
    return;
  }
  if (desktop::MessageDlg(kConvertQuestion, desktop::Icon::Question,
                          desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return;
  if (Optimize(path, BytesText(std::max(0LL, FileSizeOf(path)))).empty()) return;
  // The conversion may have added a file to this folder, so the list is read again.
  ReadFileList();
  RemoveDuplicateFiles();
}

void TInsertImgForm::NewfromclipMClick() {
  // Tested again although the menu already did so, because the clipboard can change while the menu
  // is open.
  if (!ClipboardHoldsPicture()) return;
  const QImage picture = QApplication::clipboard()->image();
  // Estimates the uncompressed size at three bytes per pixel: 100 x 50 gives 15000. Starting with
  // 3.0 makes the whole product a double, so large pictures do not overflow an int.
  const double bytes = 3.0 * picture.width() * picture.height();
  const std::string written = Optimize(FListFolder + "clipbrd.bmp", BytesText(bytes), &picture);
  if (written.empty()) return;
  ReadFileList();
  RemoveDuplicateFiles();
  // The explicit call refreshes the fields even if the entry was already current and no row change
  // was signalled. If the filter hides the new file, SelectFile fails and the fields stay as they
  // were.
  if (SelectFile(ExtractFileName(written))) FileListBoxClick();
}

// Null when no root is chosen, which includes the case of a dialog outside project mode, where the
// box is never filled.
TProjectRoot* TInsertImgForm::SelectedRoot() const {
  return RootBox->currentIndex() < 0
             ? nullptr
             : static_cast<TProjectRoot*>(RootBox->currentData().value<void*>());
}

// The subfolders are emptied too, because SetItems leaves no folder chosen and the old ones
// belonged to the former root.
void TInsertImgForm::RootBoxChange() {
  const TProjectRoot* root = SelectedRoot();
  SetItems(DirBox, root ? root->GetDirNames() : std::vector<std::string>{});
  SetItems(SubDirBox, {});
}

void TInsertImgForm::DirBoxChange() {
  const TProjectRoot* root = SelectedRoot();
  const TDir* dir = root && DirBox->currentIndex() >= 0 ? root->FindDir(Text(DirBox)) : nullptr;
  SetItems(SubDirBox, dir ? dir->SubDirs : std::vector<std::string>{});
}

// Does nothing without a picker or a chosen root. The current folder is handed over only when a
// subfolder is wanted; otherwise dir is null.
void TInsertImgForm::PickNewFolder(bool subFolder) {
  TProjectRoot* root = SelectedRoot();
  if (!NewFolderPicker() || !root) return;
  TDir* dir = subFolder && DirBox->currentIndex() >= 0 ? root->FindDir(Text(DirBox)) : nullptr;
  const TNewFolderPick pick = NewFolderPicker()(root, dir);
  if (pick.Result != desktop::mrOk) return;
  // The boxes are refilled from the outside in: folders, the picked folder, its subfolders, then
  // the picked subfolder. DirBoxChange reads the folder box, so it must follow the selection
  // there. A name that is not found gives -1 and leaves nothing chosen.
  RootBoxChange();
  DirBox->setCurrentIndex(DirBox->findText(wintext::ToQt(pick.Folder)));
  DirBoxChange();
  SubDirBox->setCurrentIndex(SubDirBox->findText(wintext::ToQt(pick.SubFolder)));
}

void TInsertImgForm::NewDirBtnClick() { PickNewFolder(false); }
void TInsertImgForm::NewSubDirBtnClick() { PickNewFolder(true); }

// Checks the picture, offers conversion, checks the target name and then places the file. Each
// early return leaves the dialog open with its fields intact.
void TInsertImgForm::NextBtnClick() {
  std::string source = SelectedPath();
  if (source.empty()) return;
  if (FPicWidth == 0 || FPicHeight == 0) {  // no tag of a picture that has no size
    desktop::MessageDlg("Невозможно прочитать рисунок "_w + files::ShownPathText(source) +
                            (FPicSize == 0 ? ": файл пуст."_w : "."),
                        desktop::Icon::Error, desktop::mbOK);
    return;
  }
  // Goes by the extension field, not by the source's own name. Answering No carries on with the
  // bitmap.
  if (wintext::LowerCase(Text(FEBox)) == "bmp") {
    const int answer = desktop::MessageDlg(kConvertQuestion, desktop::Icon::Question,
                                           desktop::mbYes | desktop::mbNo | desktop::mbCancel);
    if (answer == desktop::mrCancel) return;
    if (answer == desktop::mrYes) {
      const std::string written = Optimize(source, BytesText(FPicSize));
      if (written.empty()) return;
      {
        // Otherwise selecting the new file would run FileListBoxClick and overwrite the name and
        // ALT text the user typed.
        const QSignalBlocker blocker(FileListBox);  // the fields keep describing the picture
        ReadFileList();
        RemoveDuplicateFiles();
        SelectFile(ExtractFileName(written));
      }
      // With the list's signals blocked, the path and extension have to be brought up to date by
      // hand. The pixel size stays that of the bitmap.
      source = FShownPath = written;
      FEBox->setEditText(wintext::ToQt(ExtractExtNoDot(written)));
      // The ALT text follows the new file only if it is still the automatic one; typed text is
      // kept.
      if (Text(AltEd) == FAutoAlt) {
        FAutoAlt = AltTextOf(written);
        SetText(AltEd, FAutoAlt);
      }
    }
  }
  // Built after the conversion, because that may have changed the extension: "photo" with "jpg"
  // gives "photo.jpg".
  const std::string target = AddDefaultExtension(Text(FNEd), Text(FEBox));
  // The typed name must not lead out of the chosen place.
  if (FProjectMode && CopyChk->isChecked() && !IsValidFolderName(target)) {
    desktop::MessageDlg("Имя файла неверно: "_w + target + " — "_w + FolderNameFault(target) + ".",
                        desktop::Icon::Error, desktop::mbOK);
    FNEd->setFocus();
    return;
  }
  if (InsertImageTag(source, target)) accept();
}

// HEIGHT and WIDTH are the picture's own pixels, not the size of the scaled preview.
std::string TInsertImgForm::BuildImgTag(const std::string& src) const {
  static const char* const kAlign[] = {"", "Left", "Right", "Middle", "Top", "Bottom"};
  // Index 0, "None", and -1, no selection, both leave ALIGN out.
  const int align = AlignBox->currentIndex();
  const std::string id = Text(IdEd);
  return "<IMG SRC=\"" + src + "\" HEIGHT=\"" + std::to_string(FPicHeight) + "\" WIDTH=\"" +
         std::to_string(FPicWidth) + "\" ALT=\"" + AttrText(Text(AltEd)) + "\" BORDER=\"" +
         std::to_string(BorderSpn->value()) + "\"" +
         (align > 0 && align < 6 ? std::string(" ALIGN=\"") + kAlign[align] + "\"" : "") +
         CommonAttributes({{"TITLE", Text(TitleEd)},
                           {"CLASS", Text(ClassEd)},
                           {"ID", id},
                           {"NAME", AndNameChk->isChecked() ? id : ""}}) +
         ">";
}

// Places the file first and inserts the element after that, since placing supplies the address in
// src.
bool TInsertImgForm::InsertImageTag(const std::string& sourcePath, const std::string& targetName) {
  TMyEdit* page = Shell() ? Shell()->ActiveEditor() : nullptr;
  // With no active editor there is nothing to insert into, and true lets the dialog close.
  if (!page) return true;
  const TProject* project = Program().CurrentProject;
  const TUnit* pageUnit =
      FProjectMode && project ? project->GetUnit(page->FRootIndex, page->FUnitIndex) : nullptr;
  std::string src;
  TPlaced placed;
  // A project place needs both a page that is a unit of the project and a chosen root. Failing
  // either, the picture is handled relative to the page's own file.
  if (pageUnit && SelectedRoot()) {
    TPicturePlace place;
    place.Root = SelectedRoot();
    place.Folder = Text(DirBox);
    place.SubFolder = Text(SubDirBox);
    place.Name = targetName;
    place.Copy = CopyChk->isChecked();
    placed = PlaceInProject(sourcePath, place, *pageUnit, src);
  } else {
    // In project mode this branch passes false for copying, whatever the check box says.
    placed =
        PlaceBesidePage(sourcePath, page->FileName(), !FProjectMode && CopyChk->isChecked(), src);
  }
  // A refusal keeps the dialog open for another choice. Of the other outcomes Linked inserts the
  // element, and the rest close the dialog without one.
  if (placed == TPlaced::Refused) return false;
  if (placed == TPlaced::Linked) Shell()->InsertTagPair(BuildImgTag(src), "", 0, 0, false);
  return true;
}

int RunPictureDialog(const std::string& file) {
  TInsertImgForm form;
  // Without an active project page the presets keep their defaults and the dialog runs outside
  // project mode. A page found here implies a current project, which is dereferenced without a
  // test.
  if (const TMyEdit* page = ActiveProjectPage()) {
    const TProject& project = *Program().CurrentProject;
    const TUnit* unit = project.GetUnit(page->FRootIndex, page->FUnitIndex);
    form.FProjectMode = true;
    form.FRoot = project.GetRoot(page->FRootIndex);
    form.FDir = form.FRoot && unit ? form.FRoot->FindDir(unit->Folder) : nullptr;
    form.FSubDir = unit ? unit->SubFolder : std::string();
  }
  // Comes after the presets, which it reads, and before the modal run, because nothing else calls
  // it.
  form.FormShow();
  if (!file.empty() && FileExists(file)) {
    form.ShowFolder(ExtractFilePath(file));
    // The file is found only if the current filter lists it; otherwise the dialog opens on its
    // folder with the fields unfilled.
    if (form.SelectFile(ExtractFileName(file))) form.FileListBoxClick();
  }
  return desktop::Get().RunModal(form);
}
