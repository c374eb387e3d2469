/*
 * Moves the account's settings between the fields of TSysUser and three registry keys: the user
 * key and two keys below it. Loading runs in separate steps, so a value missing in one does not
 * stop the next, while saving writes all three keys inside one batch. The recent lists are pushed
 * to the main window after loading, adding and renaming.
 */
#include "project/settings/sysuser.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/settings/registrybatch.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/regvalues.h"
#include "project/settings/settingserror.h"

namespace {

const std::string kAppsKey = std::string(kUserKey) + "\\Apps";
const std::string kRecentKey = std::string(kUserKey) + "\\Rescent";

using S = TSysUser;
struct TextValue {
  const char* name;
  std::string S::*field;
};
// The paths are in two tables because IEint is read between them. If that read throws, the paths
// of this table are already loaded and those of the second keep their earlier values.
constexpr TextValue kPaths1[] = {{"NCPath", &S::NCPath}, {"IEPath", &S::IEPath}};
constexpr TextValue kPaths2[] = {{"OB1Path", &S::OB1Path},     {"OB2Path", &S::OB2Path},
                                 {"GE1Path", &S::GE1Path},     {"GE2Path", &S::GE2Path},
                                 {"Util1Path", &S::Util1Path}, {"Util2Path", &S::Util2Path}};

// Qt needs a live application object to tell the path; without one the stored "Path" is empty.
std::string ProgramFilePath() {
  return QCoreApplication::instance()
             ? files::FromNative(QCoreApplication::applicationFilePath().toStdString())
             : std::string();
}

// The list is cleared first, so a second load replaces it instead of adding to it. A missing or
// empty entry is skipped and does not end the reading: with only project0 and project2 stored, the
// list gets two names.
void ReadRecent(const TRegistry& reg, const char* prefix, int limit,
                std::vector<std::string>& list) {
  list.clear();
  for (int i = 0; i < limit; ++i) {
    std::string name = ReadStringOr(reg, prefix + std::to_string(i), "");
    if (!name.empty()) list.push_back(name);
  }
}

// Writes the list from index 0 and removes entries left from a longer list.
void WriteRecent(TRegistry& reg, const char* prefix, int limit,
                 const std::vector<std::string>& list) {
  // Runs to the limit and not to the list's size: with 3 names and a limit of 16, indexes 0 to 2
  // are written and 3 to 15 deleted. Names past the limit are not stored.
  for (int i = 0; i < limit; ++i) {
    std::string value = prefix + std::to_string(i);
    if (i < static_cast<int>(list.size()))
      reg.WriteString(value, list[i]);
    else
      reg.DeleteValue(value);
  }
}

// Opens the key to read from. A missing key is not made, as reading never writes the store: no
// key stays open then, and the root, which no value is ever written to, reads as empty.
void OpenToRead(TRegistry& reg, std::string_view path) {
  // Closing keeps a key opened earlier from answering for the missing one.
  if (!reg.OpenKeyReadOnly(path)) reg.CloseKey();
}

}  // namespace

// The folder name is joined without a separator, so HomeDir has to end with one.
std::string TSysUser::DefaultLocalBaseDir() { return files::HomeDir() + "public_html\\"; }

void TSysUser::LoadFromRegistry() {
  TRegistry reg(RegRoot::CurrentUser);
  try {
    OpenToRead(reg, kUserKey);
    TODMode = reg.ReadInteger("TODMode");
    TODDate = ReadDateTime(reg, "TODDate");
    PreProcess = reg.ReadInteger("PreProcess");
    FTPSpeed = ReadDouble(reg, "FTPSpeed");
    // Tested first, so a store without this value does not send the whole group to the handler
    // below.
    if (reg.ValueExists("CompressHTML")) CompressHTML = reg.ReadInteger("CompressHTML");
  } catch (const ERegistryError&) {
    // One failed read resets the whole group, including what was already read, so stored and
    // default values are not mixed.
    TODMode = PreProcess = CompressHTML = 0;
    FTPSpeed = 0;
    TODDate = Now();
  }

  // A missing number or flag ends this step; what was read before it stays.
  try {
    OpenToRead(reg, kAppsKey);
    for (const TextValue& v : kPaths1) this->*v.field = ReadStringOr(reg, v.name, "");
    IEint = reg.ReadBool("IEint");
    for (const TextValue& v : kPaths2) this->*v.field = ReadStringOr(reg, v.name, "");
    FastWeb = reg.ReadBool("FastWeb");
    Backups = reg.ReadBool("Backups");
    StoreSettings = reg.ReadBool("StoreSettings");
    BufSz = reg.ReadInteger("BufSz");
    // Falls back to the current value, so the defaults set in the class survive a missing entry;
    // the program paths above become empty instead.
    LocalUrl = ReadStringOr(reg, "LocalUrl", LocalUrl);
    LocalBaseDir = ReadStringOr(reg, "LocalBaseDir", LocalBaseDir);
    Style4041 = reg.ValueExists("Style4041") && reg.ReadBool("Style4041");
    // Passive unless the user chose active: the data connection is the client's own.
    FTPpassive = !reg.ValueExists("FTPpassive") || reg.ReadBool("FTPpassive");
  } catch (const ERegistryError&) {
    // A store that lacks these values (an empty one) leaves the rest at their defaults.
  }
  // Stands outside the try, so a value missing above does not keep it from being read. The key
  // opened for that step is still the current one.
  StoreMainMenu = ReadBoolOr(reg, "StoreMainMenu", false);

  // Works on whole kilobytes and also covers a size left at its default: 8192 gives 8 and stays,
  // while 65536 gives 64 and becomes 4096.
  const int kb = BufSz / 1024;
  if (kb != 4 && kb != 8 && kb != 16 && kb != 32) BufSz = 4096;

  OpenToRead(reg, kRecentKey);
  ReadRecent(reg, "project", RecentProjectLimit, RecentProjects);
  ReadRecent(reg, "unit", RecentFileLimit, RecentFiles);
  UpdateRecentMenus();
}

bool TSysUser::SaveToRegistry() const {
  try {
    // Made before the first write and committed after the last one; an ERegistryError in between
    // skips the commit and goes to the report.
    TRegistryBatch batch(RegRoot::CurrentUser);
    TRegistry reg(RegRoot::CurrentUser);
    reg.OpenKey(kUserKey, true);
    reg.WriteString("Path", ProgramFilePath());
    reg.WriteInteger("TODMode", TODMode);
    reg.WriteInteger("PreProcess", PreProcess);
    reg.WriteInteger("CompressHTML", CompressHTML);
    WriteDouble(reg, "FTPSpeed", FTPSpeed);
    WriteDouble(reg, "TODDate", TODDate);

    reg.OpenKey(kAppsKey, true);
    for (const TextValue& v : kPaths1) reg.WriteString(v.name, this->*v.field);
    reg.WriteBool("IEint", IEint);
    for (const TextValue& v : kPaths2) reg.WriteString(v.name, this->*v.field);
    reg.WriteBool("FastWeb", FastWeb);
    reg.WriteInteger("BufSz", BufSz);
    reg.WriteBool("FTPpassive", FTPpassive);
    reg.WriteBool("Backups", Backups);
    reg.WriteBool("StoreSettings", StoreSettings);
    reg.WriteBool("StoreMainMenu", StoreMainMenu);
    reg.WriteString("LocalUrl", LocalUrl);
    reg.WriteString("LocalBaseDir", LocalBaseDir);
    reg.WriteBool("Style4041", Style4041);

    reg.OpenKey(kRecentKey, true);
    WriteRecent(reg, "project", RecentProjectLimit, RecentProjects);
    WriteRecent(reg, "unit", RecentFileLimit, RecentFiles);
    batch.Commit();
    return true;
  } catch (const ERegistryError&) {
    ReportUserStoreSaveError();
    return false;
  }
}

void TSysUser::AddRecentFile(const std::string& fileName) {
  const bool project = wintext::SameText(ExtractFileExt(fileName), ".bpj");
  std::vector<std::string>& list = project ? RecentProjects : RecentFiles;
  const std::size_t limit = project ? RecentProjectLimit : RecentFileLimit;
  auto same = std::find_if(list.begin(), list.end(), [&](const std::string& entry) {
    return wintext::SameText(entry, fileName);
  });
  // An entry already present is taken out and goes back in at the top, so the list does not grow.
  // Otherwise a full list loses its tail first: 16 projects are cut to 15, and the insertion makes
  // 16 again. The limits must be at least 1, as the subtraction is unsigned.
  if (same != list.end())
    list.erase(same);
  else if (list.size() >= limit)
    list.resize(limit - 1);
  list.insert(list.begin(), fileName);
  UpdateRecentMenus();
}

void TSysUser::RenameRecentFile(const std::string& from, const std::string& to) {
  // Names are replaced where they stand, so the order of the lists stays as it was.
  for (std::vector<std::string>* list : {&RecentProjects, &RecentFiles})
    std::replace(list->begin(), list->end(), from, to);
  UpdateRecentMenus();
}

void TSysUser::UpdateRecentMenus() const {
  // A refresh skipped for want of a window is not remembered, so lists loaded before the window
  // exists need another call once it does.
  if (IMainWindow* window = Program().MainWindow) {
    window->SetRecentProjects(RecentProjects);
    window->SetRecentFiles(RecentFiles);
  }
}
