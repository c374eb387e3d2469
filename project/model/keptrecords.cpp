#include "project/model/keptrecords.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/model/projectfile.h"
#include "project/model/projectlink.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"

namespace {

// The saved project is read and written without the main window: its tree and pages stay the
// open project's.
class TWithoutWindow {
 public:
  TWithoutWindow() : window_(Program().MainWindow) { Program().MainWindow = nullptr; }
  ~TWithoutWindow() { Program().MainWindow = window_; }
  TWithoutWindow(const TWithoutWindow&) = delete;
  TWithoutWindow& operator=(const TWithoutWindow&) = delete;

 private:
  IMainWindow* window_;
};

TProjectRoot* SameRoot(const TProject& saved, const TProjectRoot& root) {
  for (const auto& candidate : saved.Roots)
    if (candidate->RootAlias == root.RootAlias && candidate->FullFolder == root.FullFolder)
      return candidate.get();
  return nullptr;
}

TUnit* SameUnit(const TProjectRoot& root, const TUnit& unit) {
  for (const auto& candidate : root.Units)
    if (candidate->FullPath == unit.FullPath) return candidate.get();
  return nullptr;
}

// The folder and subfolder of a kept file, made in the saved root when they are missing there.
void EnsureFolders(TProject& saved, TProjectRoot& root, const TUnit& unit) {
  if (unit.Folder.empty()) return;
  TDir* dir = root.FindDir(unit.Folder);
  if (!dir) {
    auto made = std::make_unique<TDir>();
    made->Name = unit.Folder;
    dir = saved.AddDir(std::move(made), root);
  }
  if (unit.SubFolder.empty()) return;
  for (const std::string& sub : dir->SubDirs)
    if (sub == unit.SubFolder) return;
  saved.AddSubDir(unit.SubFolder, *dir, root);
}

// The saved file at the path, and its root.
std::pair<TProjectRoot*, TUnit*> UnitAtPath(const TProject& saved, const std::string& path) {
  for (const auto& root : saved.Roots)
    for (const auto& unit : root->Units)
      if (unit->FullPath == path) return {root.get(), unit.get()};
  return {nullptr, nullptr};
}

// A file the program moved or renamed on disk: its saved entry follows it to its new place, into
// savedRoot, and keeps its other properties. True when it moved.
bool CarryMove(TProject& saved, TProjectRoot& savedRoot, const TUnit& unit) {
  auto [oldRoot, savedUnit] = UnitAtPath(saved, unit.MovedFrom);
  if (!savedUnit) return false;
  auto moved = std::make_unique<TUnit>(*savedUnit);
  moved->Name = unit.Name;
  moved->Folder = unit.Folder;
  moved->SubFolder = unit.SubFolder;
  moved->FullPath = unit.FullPath;
  moved->DateModified = unit.DateModified;  // not yet sent from its new place
  moved->RootIndex = savedRoot.RootID;
  saved.RemoveUnit(savedUnit, *oldRoot);
  EnsureFolders(saved, savedRoot, unit);
  moved->Index = savedRoot.NumUnits();
  saved.AddUnit(std::move(moved), savedRoot);  // in place of the one taken out: within the limit
  return true;
}

// Copies the records of the open project into the saved one; true when any was missing there.
bool CarryRecords(const TProject& project, TProject& saved) {
  bool carried = false;
  if (project.LastFTP > saved.LastFTP) {
    saved.LastFTP = project.LastFTP;
    carried = true;
  }
  for (const auto& root : project.Roots) {
    TProjectRoot* savedRoot = SameRoot(saved, *root);
    if (!savedRoot) continue;
    if (savedRoot->IsMirror)
      for (const auto& [place, sent] : root->MirrorSent) {
        auto [kept, added] = savedRoot->MirrorSent.try_emplace(place, sent);
        if (!added && kept->second >= sent) continue;
        kept->second = sent;
        carried = true;
      }
    // Which files the last publish left unsent is a record as their upload dates are.
    if (savedRoot->Unsent != root->Unsent) {
      savedRoot->Unsent = root->Unsent;
      carried = true;
    }
    for (const auto& unit : root->Units) {
      if (!unit->MovedFrom.empty() && CarryMove(saved, *savedRoot, *unit)) carried = true;
      TUnit* savedUnit = SameUnit(*savedRoot, *unit);
      if (savedUnit && unit->DateUploaded > savedUnit->DateUploaded) {
        savedUnit->DateUploaded = unit->DateUploaded;
        savedUnit->DateModified = unit->DateModified;  // the file's date when it was sent
        carried = true;
      } else if (!savedUnit && unit->Kept) {
        EnsureFolders(saved, *savedRoot, *unit);
        auto copy = std::make_unique<TUnit>(*unit);
        copy->RootIndex = savedRoot->RootID;
        copy->Index = savedRoot->NumUnits();
        copy->Open = false;
        try {
          saved.AddUnit(std::move(copy), *savedRoot);
        } catch (const EProjectLimit&) {
          continue;  // a full saved project cannot take it
        }
        carried = true;
      }
    }
  }
  return carried;
}

// Only a file in this program's own form is read again: an older form or a damaged file would
// ask the user questions about a file that is not being opened.
bool ReadableAsSaved(const TProject& project) {
  if (project.Damaged && !project.SavedSinceLoad) return false;
  TFileBytes file;
  if (!file.Read(project.FileName)) return false;
  const std::string_view bytes = file.View();
  return bytes.substr(0, kProjectMark.size()) == kProjectMark;
}

// A digest of the values, eight bytes a step, each text closed by its length. Each step is one
// to one in the digest so far and in the word it takes: one changed word changes the digest.
class TDigest {
 public:
  void AddText(std::string_view text) {
    Mix(text.data(), text.size());
    AddValue(text.size());
  }
  template <typename T>
  void AddValue(const T& value) {
    Mix(&value, sizeof value);
  }
  std::uint64_t Value() const { return value_; }

 private:
  void Mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t word = 0;
    for (; size >= sizeof word; bytes += sizeof word, size -= sizeof word) {
      std::memcpy(&word, bytes, sizeof word);
      Step(word);
    }
    if (size == 0) return;
    word = 0;
    std::memcpy(&word, bytes, size);
    Step(word);
  }
  void Step(std::uint64_t word) {
    value_ = (value_ ^ word) * kOdd;
    value_ ^= value_ >> 29;
  }
  static constexpr std::uint64_t kOdd = 0x9e3779b97f4a7c15ULL;
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t RecordsDigest(const TProject& project) {
  TDigest digest;
  digest.AddValue(project.LastFTP);
  for (const auto& root : project.Roots) {
    digest.AddText(root->RootAlias);
    for (const auto& [place, sent] : root->MirrorSent) {
      digest.AddText(place);
      digest.AddValue(sent);
    }
    for (const auto& unit : root->Units) {
      digest.AddText(unit->FullPath);
      digest.AddValue(unit->DateUploaded);
      digest.AddValue(unit->Kept);
    }
  }
  return digest.Value();
}

bool KeepProjectRecords(const TProject& project) {
  if (project.FileName.empty() || !FileExists(project.FileName)) return true;  // never saved
  // Another put a link at the name: what it leads to is not the project's file.
  if (const std::string link = StrangerAtProjectFile(project); !link.empty()) {
    files::NoteWriteRefusal("на месте файла теперь "_w + link);
    return false;
  }
  if (!ReadableAsSaved(project)) {
    if (RecordsDigest(project) == project.RecordsAtLoad) return true;  // none made since the load
    files::NoteWriteError(EIO);
    return false;
  }
  TWithoutWindow detached;
  TProject saved("", "", "", "", true);
  if (!saved.LoadProjectFile(project.FileName) || saved.Damaged) {
    files::NoteWriteError(EIO);
    return false;
  }
  saved.PasswordsAsideSaid = project.PasswordsAsideSaid;
  return !CarryRecords(project, saved) || saved.SaveProjectFile(project.FileName);
}
