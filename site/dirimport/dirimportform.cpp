/*
 * Runs a folder import from a dialog: the user picks a source folder and a place in the project,
 * and OK scans, copies and reports. The scan fills FEntries with each entry's project place and
 * final name, and FLeftOut counts whatever is passed over. The import then walks FEntries in
 * order, making folders before the files in them, and remembers the copied files by index in
 * FCopied. With lower-casing on, the links in the copied pages are rewritten last, from the same
 * entries. FEntries must therefore stay unchanged between the end of the scan and the relinking.
 */
#include "site/dirimport/dirimportform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "controls/placerows.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "project/text/linebreaks.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"
#include "site/common/projectfiles.h"
#include "site/common/projectfolders.h"
#include "site/common/projectplace.h"
#include "site/dirimport/importlinks.h"
#include "site/newfolder/newfolderboxes.h"

namespace {

// The non-empty parts of a relative path.
std::vector<std::string> PathParts(const std::string& relative) {
  // Doubled, leading and trailing backslashes yield no part. For "img\old\" the finds stop at 3
  // and 7, giving "img" and "old"; the last pass starts at 8, the size, finds nothing to add and
  // ends the loop.
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('\\', start);
    if (end == std::string::npos) end = relative.size();
    if (end > start) parts.push_back(relative.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// An empty tail adds no separator, so an unselected folder or a missing level leaves the head as
// it is.
std::string JoinPath(const std::string& head, const std::string& tail) {
  return tail.empty() ? head : AppendBackslash(head) + tail;
}

// A subfolder may span several levels, such as "a\b", so each level is checked by itself. A name
// without a single part is refused.
bool ValidSubFolder(const std::string& subName) {
  const std::vector<std::string> parts = PathParts(subName);
  if (parts.empty()) return false;
  for (const auto& part : parts)
    if (!IsValidFolderName(part)) return false;
  return true;
}

// Creates the folder with its parents; a file in the way is a failure.
bool MakeFolder(const std::string& path) { return ForceDirectories(path) && DirectoryExists(path); }

// Both the scan and the counting of left-out folders ask this before going down, so a link
// pointing back to a parent cannot make either recurse forever.
bool IsFolderLink(const std::string& path) { return !files::LinkTextOf(path).empty(); }

}  // namespace

TDirImportForm::TDirImportForm(QWidget* parent) : QDialog(parent) {
  setObjectName("DirImportForm");
  setWindowTitle("Directory import dialog");
  BuildLayout();
}

void TDirImportForm::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  auto* heading = Named(new QLabel("Import"), "Label1");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  layout->addWidget(
      Named(new QLabel("Please specify base folder and location in project "), "Label2"));

  auto* source = Named(new QGroupBox("Source "), "GroupBox1");
  auto* sourceGrid = new QGridLayout(source);
  PathEd = Named(new QLineEdit, "PathEd");
  auto* pathBtn = Named(new QPushButton("..."), "PathBtn");
  DepthSpn = Named(new QSpinBox, "DepthSpn");
  // Three levels are as many as AddScanEntry can place: one project folder and a subfolder of two
  // parts. A larger maximum needs a change there too, or deeper files would land in a place that
  // is too shallow.
  DepthSpn->setRange(0, 3);
  SubChk = Named(new QCheckBox("Include su&bfolders"), "SubChk");
  SubChk->setChecked(true);
  LowerChk = Named(new QCheckBox("&Convert file names to lowercase"), "LowerChk");
  LowerChk->setChecked(true);
  EmptyChk = Named(new QCheckBox("Skip &empty folders"), "EmptyChk");
  EmptyChk->setChecked(true);
  sourceGrid->addWidget(NewCaption("PathLbl", "&Directory:", PathEd), 0, 0);
  sourceGrid->addWidget(PathEd, 0, 1);
  sourceGrid->addWidget(pathBtn, 0, 2);
  sourceGrid->addWidget(NewCaption("DepthLbl", "De&pth:", DepthSpn), 1, 0);
  sourceGrid->addWidget(DepthSpn, 1, 1);
  sourceGrid->addWidget(SubChk, 2, 0, 1, 3);
  sourceGrid->addWidget(LowerChk, 3, 0, 1, 3);
  sourceGrid->addWidget(EmptyChk, 4, 0, 1, 3);

  auto* target = Named(new QGroupBox("Destination "), "GroupBox2");
  const TPlaceRows place = AddPlaceRows(*new QGridLayout(target), "New...", "New...");
  RootBox = place.RootBox;
  DirBox = place.DirBox;
  SubDirBox = place.SubDirBox;
  QPushButton* newDirBtn = place.NewDirBtn;
  QPushButton* newSubDirBtn = place.NewSubDirBtn;

  auto* groups = new QHBoxLayout;
  groups->addWidget(source);
  groups->addWidget(target);
  layout->addLayout(groups);
  Memo1 = Named(new QPlainTextEdit, "Memo1");
  Memo1->setReadOnly(true);
  layout->addWidget(Memo1, 1);

  OkBtn = Named(new QPushButton("OK"), "OkBtn");
  OkBtn->setDefault(true);
  auto* cancel = Named(new QPushButton("Cancel"), "CancelBtn");
  auto* help = Named(new QPushButton("&Help"), "HelpBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  layout->addLayout(buttons);
  resize(640, 460);

  // The struct holds only the box pointers and is captured by value, because the lambdas run long
  // after this function has returned.
  const TPlaceBoxes boxes{RootBox, DirBox, SubDirBox};
  connect(pathBtn, &QPushButton::clicked, this, &TDirImportForm::PathBtnClick);
  connect(newDirBtn, &QPushButton::clicked, this, [this, boxes] {
    NewFolderForBoxes(this, boxes, false);
    // The boxes signal activated only for a choice made by the user, not for one made in code, so
    // the limit is brought up to date by hand after a new folder.
    UpdateDepthLimit();
  });
  connect(newSubDirBtn, &QPushButton::clicked, this, [this, boxes] {
    NewFolderForBoxes(this, boxes, true);
    UpdateDepthLimit();
  });
  connect(RootBox, &QComboBox::activated, this, &TDirImportForm::RootBoxChange);
  connect(DirBox, &QComboBox::activated, this, &TDirImportForm::DirBoxChange);
  connect(SubDirBox, &QComboBox::activated, this, &TDirImportForm::SubDirBoxChange);
  connect(OkBtn, &QPushButton::clicked, this, &TDirImportForm::OkBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, [] { desktop::Get().ShowHelp(690); });
}

// Fills the boxes from the place handed over before the dialog was shown. Each box needs its items
// before an index can be selected, so the order is root, folder, subfolder. A folder counts only
// with a root, and a subfolder only with a folder.
void TDirImportForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  FillRootBox(*RootBox);
  if (!FSourcePath.empty()) SetPathText(PathEd, FSourcePath);
  if (FRoot && SelectRootByAlias(*RootBox, FRoot->RootAlias)) {
    SetBoxItems(*DirBox, FRoot->GetDirNames());
    DirBox->setCurrentIndex(FDir ? FRoot->IndexOfDir(FDir) : -1);
    if (FDir) {
      SetBoxItems(*SubDirBox, FDir->SubDirs);
      // findText gives -1 for a name that is not in the list, which leaves the box without a
      // selection.
      SubDirBox->setCurrentIndex(SubDirBox->findText(wintext::ToQt(FSubDir)));
    }
  }
  // Setting an index in code does not signal activated, so the depth limit would otherwise ignore
  // a preset folder.
  UpdateDepthLimit();
  QDialog::showEvent(event);
}

void TDirImportForm::RootBoxChange() {
  const TProjectRoot* root = SelectedRoot(*RootBox);
  SetBoxItems(*DirBox, root ? root->GetDirNames() : std::vector<std::string>{});
  // The subfolders listed belonged to a folder of the previous root, so they go until a folder is
  // chosen again.
  SetBoxItems(*SubDirBox, {});
  UpdateDepthLimit();
}

void TDirImportForm::DirBoxChange() {
  const TProjectRoot* root = SelectedRoot(*RootBox);
  const TDir* dir = root ? root->FindDir(Text(DirBox)) : nullptr;
  SetBoxItems(*SubDirBox, dir ? dir->SubDirs : std::vector<std::string>{});
  UpdateDepthLimit();
}

void TDirImportForm::SubDirBoxChange() { UpdateDepthLimit(); }

// The folder is chosen by picking a file inside it: only the path of the first file is kept. An
// empty result leaves the directory field untouched.
void TDirImportForm::PathBtnClick() {
  desktop::FileDialog dialog;
  dialog.Filter = AllFilesFilter();
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) SetPathText(PathEd, ExtractFilePath(chosen.front()));
}

// A place in the project has a limited number of levels, and the destination uses some of them up.
// With a folder chosen one level of source folders still fits, with a subfolder chosen none. A
// depth of 3 thus drops to 1 once a folder is selected, and to 0 with a subfolder, where the
// subfolder option is also cleared and disabled.
void TDirImportForm::UpdateDepthLimit() {
  if (DirBox->currentIndex() >= 0) FDepthLimit = std::min(FDepthLimit, 1);
  if (SubDirBox->currentIndex() >= 0) FDepthLimit = 0;
  if (DepthSpn->value() > FDepthLimit) DepthSpn->setValue(FDepthLimit);
  SubChk->setEnabled(FDepthLimit > 0);
  if (FDepthLimit == 0) SubChk->setChecked(false);
}

// Does nothing without an existing source folder and a selected root. The results of the previous
// OK are cleared first, since indexes in FCopied and names in FPlaces only make sense for the
// current FEntries.
void TDirImportForm::OkBtnClick() {
  const std::string source = PathText(PathEd);
  if (source.empty() || !DirectoryExists(source) || !SelectedRoot(*RootBox)) return;
  UpdateDepthLimit();
  // Depth 0 takes only the files lying directly in the source folder.
  const int maxDepth = SubChk->isChecked() ? DepthSpn->value() : 0;
  FEntries.clear();
  FPlaces.clear();
  FRenamedFolders.clear();
  FCopied.clear();
  FLeftOut = {};
  // Must be set before the scan, which compares each folder with it. With no folder chosen it is
  // the folder of the root itself.
  FDestination =
      JoinPath(JoinPath(SelectedRoot(*RootBox)->FullFolder, Text(DirBox)), Text(SubDirBox));
  ScanImportFolder(source, 0, maxDepth);
  const bool found = !FEntries.empty();
  for (const TAddedRec& entry : FEntries)
    Log((entry.IsFile ? " Файл: \""_w : "Папка: \""_w) + entry.Name + "\", из: "_w +
        files::ShownPathText(entry.SourceFolder));
  const bool imported = ImportEntries();
  if (!imported) desktop::MessageDlg("Error", desktop::Icon::Error, desktop::mbOK);
  // Without lower-casing the entries keep their disk names, so no link needs to change. The pages
  // are edited in their new place, so this has to follow the copying.
  if (LowerChk->isChecked()) RelinkImportedPages();
  // Taken after the import, because ImportEntries still adds files that were already in place or
  // not copied.
  const std::string summary = FLeftOut.Summary();
  Log(summary);
  if (Shell()) Shell()->AddMessage(summary, "", 0, 0, -1, -1);
  if (!found) {
    // The dialog stays for another depth or folder.
    desktop::MessageDlg("Нечего импортировать."_w + "\n" + summary, desktop::Icon::Warning,
                        desktop::mbOK);
    return;
  }
  // A second OK would import everything again and ask about each file once more.
  if (imported) accept();
}

// Source names, the folders on the way and the destination names all pass through here, so one
// switch decides for all of them and the parts of a place agree.
std::string TDirImportForm::Lower(const std::string& text) const {
  return LowerChk->isChecked() ? wintext::LowerCase(text) : text;
}

bool TDirImportForm::IsDestination(const std::string& path) const {
  return files::SameEntry(path, FDestination);
}

void TDirImportForm::LeaveOut(const std::string& path, bool isFolder, TLeftOutReason reason) {
  // A folder counted for another reason may contain the destination. From there down the reason
  // changes, and LeaveOutContents carries the new one to everything inside.
  if (isFolder && IsDestination(path)) reason = TLeftOutReason::Destination;
  FLeftOut.Add(reason, !isFolder);
  if (isFolder && !IsFolderLink(path)) LeaveOutContents(path, reason);
}

// Works in turn with LeaveOut, which calls back for each real folder, so a whole tree is counted
// entry by entry.
void TDirImportForm::LeaveOutContents(const std::string& folder, TLeftOutReason reason) {
  for (const TSearchRec& entry : ListDirectory(AppendBackslash(folder), "*.*"))
    LeaveOut(folder + "\\" + entry.Name, entry.Directory, reason);
}

bool TDirImportForm::ScanImportFolder(std::string folder, int depth, int maxDepth) {
  // The backslash is dropped so that joining a name gives exactly one. For a drive root, "C:\"
  // becomes "C:" and AppendBackslash restores it for the listing.
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  bool anyFile = false;
  for (const TSearchRec& entry : ListDirectory(AppendBackslash(folder), "*.*")) {
    // An empty name would give the path of the folder itself.
    if (entry.Name.empty()) continue;
    const std::string path = folder + "\\" + entry.Name;
    // Hidden entries are left out; linked folders are not followed (they may loop); the
    // destination is not imported into itself.
    if (entry.Name[0] == '.') {
      LeaveOut(path, entry.Directory, TLeftOutReason::Hidden);
      continue;
    }
    // A line break in a name would break the project file's lines: every save would fail.
    if (HasLineBreak(entry.Name)) {
      Log(RefuseLineBreakName(path));
      LeaveOut(path, entry.Directory, TLeftOutReason::LineBreak);
      continue;
    }
    if (!entry.Directory) {
      AddScanEntry(folder, entry.Name, true);
      anyFile = true;
      continue;
    }
    if (IsDestination(path) || IsFolderLink(path)) {
      LeaveOut(path, true, TLeftOutReason::FolderLink);  // the destination keeps its own
      continue;
    }
    // The folder entry goes in before its contents: the import creates it first, and a name
    // changed by KeepApart is known when the paths of its files are built. The index and the count
    // are kept to undo the entry and to tell why it was empty.
    const size_t at = FEntries.size();
    const int filesBelowDepth = FLeftOut.Files(TLeftOutReason::BelowDepth);
    AddScanEntry(folder, entry.Name, false);
    bool filesBelow = false;
    if (depth < maxDepth)
      filesBelow = ScanImportFolder(path, depth + 1, maxDepth);
    else
      LeaveOutContents(path, TLeftOutReason::BelowDepth);
    if (!filesBelow && EmptyChk->isChecked()) {
      // A folder whose files all lie below the depth is not empty.
      FEntries.erase(FEntries.begin() + at);
      FLeftOut.Add(FLeftOut.Files(TLeftOutReason::BelowDepth) > filesBelowDepth
                       ? TLeftOutReason::BelowDepth
                       : TLeftOutReason::Empty,
                   false);
    }
    anyFile |= filesBelow;
  }
  return anyFile;
}

void TDirImportForm::AddScanEntry(const std::string& folder, const std::string& name, bool isFile) {
  TAddedRec entry;
  entry.SourceFolder = folder;
  entry.Name = Lower(name);
  entry.DiskName = name;
  entry.IsFile = isFile;
  // The folders between the source folder and the entry become the project levels. From "C:\site",
  // a file in "C:\site\Img\Old" gives the parts "Img" and "Old", lower-cased to "img" and "old":
  // project folder "img", subfolder "old". With folder "pics" chosen, a file in "C:\site\Img" goes
  // to "pics", subfolder "img".
  const std::string base = AppendBackslash(PathText(PathEd));
  const std::string inside = AppendBackslash(folder);
  std::vector<std::string> parts =
      PathParts(inside.size() > base.size() ? inside.substr(base.size()) : "");
  // Each folder on the way takes the name its own entry got.
  std::string walked = base;
  for (std::string& part : parts) {
    // The walked path keeps the disk names, because FRenamedFolders is keyed by source path
    // without a trailing backslash. Only the part placed in the project takes the new name.
    walked += part;
    const auto renamed = FRenamedFolders.find(walked);
    part = renamed == FRenamedFolders.end() ? Lower(part) : renamed->second;
    walked += '\\';
  }
  // A missing level reads as empty, so files at the top of the source get an empty folder and land
  // in the root.
  auto part = [&parts](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  const std::string destFolder = Lower(Text(DirBox));
  const std::string destSub = Lower(Text(SubDirBox));
  if (destFolder.empty()) {
    entry.Folder = part(0);
    entry.SubFolder = JoinPath(part(1), part(2));
  } else {
    entry.Folder = destFolder;
    entry.SubFolder = destSub.empty() ? JoinPath(part(0), part(1)) : JoinPath(destSub, part(0));
  }
  // Runs once the folder and subfolder are settled, since names only clash within one place.
  KeepApart(entry);
  FEntries.push_back(std::move(entry));
}

void TDirImportForm::KeepApart(TAddedRec& entry) {
  // A name cannot contain "|" on Windows, so the three pieces cannot run together into the key of
  // another place.
  auto place = [&entry](const std::string& name) {
    return wintext::ToQt(entry.Folder + "|" + entry.SubFolder + "|" + name).toCaseFolded();
  };
  if (LowerChk->isChecked() && FPlaces.contains(place(entry.Name))) {
    // With "A.txt" and "a.txt" in one folder, the first to be listed becomes "a.txt" and the
    // second "a_2.txt"; if that is taken too, n goes on to 3. A folder has no extension split off,
    // so the number goes to the end of its full name.
    const std::string ext = entry.IsFile ? ExtractFileExt(entry.Name) : std::string();
    const std::string stem = entry.Name.substr(0, entry.Name.size() - ext.size());
    std::string name;
    for (int n = 2; name.empty() || FPlaces.contains(place(name)); ++n)
      name = stem + "_" + std::to_string(n) + ext;
    Log("Имя занято: \""_w + entry.DiskName + "\" импортирован как \""_w + name + "\"");
    entry.Name = name;
    // AddScanEntry looks this up for everything below the folder; without it the contents would go
    // into the folder that took the name first.
    if (!entry.IsFile) FRenamedFolders[AppendBackslash(entry.SourceFolder) + entry.DiskName] = name;
  }
  FPlaces.insert(place(entry.Name));
}

bool TDirImportForm::ImportEntries() {
  FTarget = SelectedRoot(*RootBox);
  if (!FTarget) return false;
  // Declared outside the try so that the handler knows where the import stopped. The entry that
  // hit the limit and all those after it count as not copied.
  size_t next = 0;
  try {
    for (; next < FEntries.size(); ++next) {
      const TAddedRec& entry = FEntries[next];
      Log((entry.IsFile ? "Файл:"_w : "Папка:"_w) + " " + entry.Name + " |" + entry.Folder + "|" +
          entry.SubFolder + "|");
      // A file needs its place to exist, while a folder entry is itself the place. At the top it
      // becomes a project folder, deeper down a subfolder: "old" in folder "img" with subfolder
      // "a" asks for "img" and "a\old".
      const bool placed = entry.IsFile ? EnsureFolder(entry.Folder, entry.SubFolder)
                          : entry.Folder.empty()
                              ? EnsureFolder(entry.Name, "")
                              : EnsureFolder(entry.Folder, JoinPath(entry.SubFolder, entry.Name));
      std::optional<TLeftOutReason> leftOut;
      if (!placed)
        leftOut = TLeftOutReason::NotCopied;
      else if (entry.IsFile)
        leftOut = ImportFile(entry.SourceFolder, entry.DiskName, entry.Name, entry.SubFolder,
                             entry.Folder);
      if (leftOut)
        FLeftOut.Add(*leftOut, entry.IsFile);
      else if (entry.IsFile)
        FCopied.push_back(next);
    }
  } catch (const EProjectLimit& limit) {
    desktop::MessageDlg(limit.what(), desktop::Icon::Error, desktop::mbOK);
    for (; next < FEntries.size(); ++next)
      FLeftOut.Add(TLeftOutReason::NotCopied, FEntries[next].IsFile);
  }
  return true;
}

// An empty folder name stands for the root itself, which needs nothing made but cannot take a
// subfolder. The disk folder is made before the project learns of it, so a failure on disk adds no
// project entry for it.
bool TDirImportForm::EnsureFolder(const std::string& folderName, const std::string& subName) {
  if (folderName.empty()) return subName.empty();
  if (!IsValidFolderName(folderName)) return false;
  TProjectRoot& root = *FTarget;
  const std::string folderPath = AppendBackslash(root.FullFolder) + folderName;
  if (!MakeFolder(folderPath)) return false;
  TDir* dir = root.FindDir(folderName);
  if (!dir) {
    dir = AddProjectFolder(root, folderName);
    // The box can be refilled during the import because each entry had its place fixed by the scan
    // and the root is held in FTarget.
    SetBoxItems(*DirBox, root.GetDirNames());
  }
  if (subName.empty()) return true;
  if (!ValidSubFolder(subName) || !MakeFolder(AppendBackslash(folderPath) + subName)) return false;
  if (!HasNameIgnoringCase(dir->SubDirs, subName)) AddProjectSubFolder(root, *dir, subName);
  return true;
}

// An empty result means the file was copied and is in the project. A file the project already
// knows at the target keeps its unit and is marked as replaced; a new one is added only after its
// copy succeeded.
std::optional<TLeftOutReason> TDirImportForm::ImportFile(const std::string& sourceDir,
                                                         const std::string& diskName,
                                                         const std::string& name,
                                                         const std::string& subFolder,
                                                         const std::string& folder) {
  TProjectRoot& root = *FTarget;
  const std::string target = TargetPath(folder, subFolder, name);
  const std::string source = AppendBackslash(sourceDir) + diskName;
  const int index = root.IndexOfUnitPath(target);
  if (index >= 0) {
    TUnit& unit = *root.Units[index];
    // A file imported from its own place is there already: nothing to ask or copy.
    if (files::SameEntry(source, target)) return TLeftOutReason::AlreadyInPlace;
    // Checked before the overwrite question, so the user is not asked about a file that will be
    // refused anyway.
    if (IsOpenInEditor(unit)) {
      desktop::MessageDlg("Невозможно загрузить!"_w, desktop::Icon::Error, desktop::mbOK);
      return TLeftOutReason::NotCopied;
    }
    if (!ConfirmOverwrite(target) || !CopyIntoPlace(source, target, false))
      return TLeftOutReason::NotCopied;
    MarkReplaced(unit, FileTypeOfFile(target));
    return std::nullopt;
  }
  if (!CopyIntoPlace(source, target, true)) return TLeftOutReason::NotCopied;
  TNewFile file;
  file.Name = name;
  file.Folder = folder;
  file.SubFolder = subFolder;
  file.FullPath = target;
  file.TypeId = FileTypeOfFile(target);
  AddProjectFile(root, file);
  return std::nullopt;
}

// Copying and relinking both build the path here, so they reach the same file.
std::string TDirImportForm::TargetPath(const std::string& folder, const std::string& subFolder,
                                       const std::string& name) const {
  return AppendBackslash(FTarget->FullFolder) + AppendBackslash(folder) +
         AppendBackslash(subFolder) + name;
}

// All scanned entries go into the renames, copied or not, but only the text files in FCopied are
// rewritten. Links are resolved from the source folder of the page, because they were written for
// the layout and names found there.
void TDirImportForm::RelinkImportedPages() {
  TImportRenames renames(PathText(PathEd));
  for (const TAddedRec& entry : FEntries)
    renames.Add(entry.SourceFolder, entry.DiskName, entry.Name);
  for (const size_t index : FCopied) {
    const TAddedRec& entry = FEntries[index];
    const std::string target = TargetPath(entry.Folder, entry.SubFolder, entry.Name);
    if (!TUnitType{FileTypeOfFile(target)}.IsText()) continue;
    if (!RelinkPageFile(target, entry.SourceFolder, renames))
      Log("Невозможно записать файл "_w + files::ShownPathText(target));
  }
}

void TDirImportForm::Log(const std::string& line) { Memo1->appendPlainText(wintext::ToQt(line)); }

// The place is set before the dialog runs, because showEvent reads it.
int RunDirImportForm(TProjectRoot* root, TDir* dir, const std::string& subDir) {
  TDirImportForm form;
  form.FRoot = root;
  form.FDir = dir;
  form.FSubDir = subDir;
  return desktop::Get().RunModal(form);
}
