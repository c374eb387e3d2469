/*
 * Gives project items their starting values, finds the files of a folder and computes file paths.
 * Folder and file are tied only by text: the lists are made anew at each call by comparing the
 * folder names stored in the units of the current project's root. Units take their memory from one
 * shared slot pool through the class's own new and delete, and Reserve lets a caller prepare room
 * there before creating many.
 */
#include "platform/memory/slotpool.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/syntaxopt.h"
#include "project/text/textroutines.h"

EProjectLimit::EProjectLimit() : std::runtime_error("Невозможно создать более 5000 файлов."_w) {}

void UnitTypeExtension(int typeId, std::string& ext) {
  struct Entry {
    int id;
    const char* ext;
  };
  static constexpr Entry kExtensions[] = {
      {0, "html"}, {1, "css"},  {2, "js"},     {3, "vbs"},  {4, "php"},  {5, "pl"},   {6, "java"},
      {8, "cpp"},  {9, "pas"},  {13, "class"}, {15, "zip"}, {16, "exe"}, {22, "dll"}, {24, "doc"},
      {25, "rtf"}, {26, "xls"}, {27, "pdf"},   {41, "gif"}, {42, "jpg"}, {43, "png"}, {44, "mng"},
      {45, "jng"}, {48, "tif"}, {49, "bmp"},   {61, "mid"}, {62, "wav"}, {63, "mp3"}, {64, "ra"},
      {71, "avi"}, {72, "mov"}, {73, "mpg"},   {7, ""},     {10, ""},    {11, ""},    {12, ""},
      {14, ""},    {17, ""},    {255, ""}};
  // An id outside the table leaves ext as the caller set it, while an entry with "" clears it: 42
  // gives "jpg", 10 gives an empty text, 50 changes nothing.
  for (const Entry& e : kExtensions)
    if (e.id == typeId) {
      ext = e.ext;
      return;
    }
}

TDecoration::TDecoration() {
  const TSyntaxOpt& options = CurrentSyntaxOpt();
  UseCSS = options.MostCSS;
  CodePageName = options.CharsetName;
}

void TDecoration::Assign(const TDecoration& source) {
  // The two file ids belong to the receiving decoration, so they are set aside around the copy of
  // the whole object; fields added later are copied without a change here.
  const int cssFileId = CSSFileID;
  const int imgFileId = IMGFileID;
  *this = source;
  CSSFileID = cssFileId;
  IMGFileID = imgFileId;
}

std::vector<TNamed<TUnit>> TDir::ListUnits(int rootIndex) const {
  std::vector<TNamed<TUnit>> list;
  const TProject* project = Program().CurrentProject;
  const TProjectRoot* root = project ? project->GetRoot(rootIndex) : nullptr;
  if (!root) return list;
  // The list borrows its units: the root keeps owning them, so the pointers hold only while the
  // root keeps those units.
  for (const auto& unit : root->Units)
    if (unit->Folder == Name) list.push_back({unit->FullPath, unit.get()});
  return list;
}

std::vector<std::string> TDir::ListSubDirUnits(int rootIndex, const std::string& subDir) const {
  std::vector<std::string> list;
  for (const TNamed<TUnit>& item : ListUnits(rootIndex))
    if (item.Object->SubFolder == subDir) list.push_back(item.Text);
  return list;
}

namespace {

TSlotPool& UnitPool() {
  static TSlotPool& pool = *new TSlotPool(sizeof(TUnit), 256);  // outlives every unit
  return pool;
}

}  // namespace

void* TUnit::operator new(std::size_t size) {
  // An object of another size, such as one of a larger derived class, does not fit a slot and goes
  // to the global heap. The delete below makes the same test, and the two must stay in step.
  return size == sizeof(TUnit) ? UnitPool().Allocate() : ::operator new(size);
}

void TUnit::operator delete(void* unit, std::size_t size) {
  if (size == sizeof(TUnit))
    UnitPool().Free(unit);
  else
    ::operator delete(unit);
}

void TUnit::Reserve(std::size_t count) { UnitPool().Reserve(count); }

// The upload date starts 0.00001 day, about 0.9 seconds, before the modification date, so a new
// file already counts as changed since its upload when the two are compared.
TUnit::TUnit(TDateTime now) : DateCreated(now), DateModified(now), DateUploaded(now - 0.00001) {}

std::string TUnit::GetDirPath() const {
  return AppendBackslash(Folder) + AppendBackslash(SubFolder);
}

bool TUnit::PathDiffersFromRoot() const {
  std::string rootPath;
  // Without a current project the root path stays empty, and the full path is compared with the
  // bare folder, subfolder and name.
  if (const TProject* project = Program().CurrentProject) project->GetRootPath(RootIndex, rootPath);
  return !wintext::SameText(FullPath, ComputedUnitPath(rootPath, *this));
}

std::string ComputedUnitPath(const std::string& rootFolder, const TUnit& unit) {
  // Built in one allocation: a project's load builds one for each of its files.
  std::string path;
  // The 3 leaves room for one backslash after each of the three folder parts.
  path.reserve(rootFolder.size() + unit.Folder.size() + unit.SubFolder.size() + unit.Name.size() +
               3);
  for (const std::string* folder : {&rootFolder, &unit.Folder, &unit.SubFolder}) {
    path += *folder;
    // Empty parts add no separator: "C:\site", "img", "" and "a.gif" give "C:\site\img\a.gif".
    if (!folder->empty() && folder->back() != '\\') path += '\\';
  }
  return path += unit.Name;
}
