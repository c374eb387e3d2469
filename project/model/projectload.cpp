// Reading a project file into a new project and filling the main window's project tree.
#include <algorithm>
#include <array>
#include <climits>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/strangerat.h"
#include "platform/files/tempcleanup.h"
#include "platform/hashes/digest.h"
#include "platform/text/storedform.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/messagelist.h"
#include "project/model/ftppasswordstore.h"
#include "project/model/keptrecords.h"
#include "project/model/mirrorsent.h"
#include "project/model/myinifile.h"
#include "project/model/projectfile.h"
#include "project/model/projectmodel.h"
#include "project/model/unsentfiles.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"

namespace {

constexpr int kUnitLines = 12;  // lines of one file record

// A date that does not parse reads as now; the message list says so.
void ReportBadDate(const std::string& fileName, const std::string& text, int line) {
  AddMessage("Неверная дата в файле проекта заменена текущей: "_w + text, fileName, 0, line);
}

// No name or path in a data block reaches PATH_MAX: a line that long names no file on any system,
// so its record is damage and is passed over unread (never copied or laid out).
bool TooLongForAName(std::string_view line) { return line.size() >= PATH_MAX; }

void ReportTooLongLine(const std::string& fileName, size_t size, int line) {
  AddMessage("Запись проекта пропущена: её строка в "_w + std::to_string(size) +
                 " байт длиннее любого пути к файлу."_w,
             fileName, 0, line);
}

bool AskYes(const std::string& question) {
  return desktop::MessageDlg(question, desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) ==
         desktop::mrYes;
}

void CompleteDecorationPaths(TDecoration& decoration, const std::string& folder) {
  if (!decoration.StyleFile.empty())
    decoration.StyleFile = AppendBackslash(folder) + decoration.StyleFile;
  if (!decoration.BGImage.empty())
    decoration.BGImage = AppendBackslash(folder) + decoration.BGImage;
}

// The [ProjRoot<N>] sections below the stored root count. A save writes one for every root: a
// missing one is damage, and no root is read beyond the last one present.
struct TRootSections {
  int count = 0;          // roots to read: up to the last section present
  bool complete = false;  // a section for every root the count names
};

TRootSections RootSections(const TMemIniFile& ini, long long stored) {
  std::vector<int> found;
  for (const std::string& name : ini.ReadSections()) {
    if (name.size() <= kRootSectionPrefix.size() || !StartsWithText(name, kRootSectionPrefix))
      continue;
    const int n = IntOr(std::string_view(name).substr(kRootSectionPrefix.size()), -1);
    if (n >= 0 && n < stored && wintext::SameText(name, RootSectionName(n))) found.push_back(n);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return {found.empty() ? 0 : found.back() + 1, static_cast<long long>(found.size()) == stored};
}

// A save ends every line, the last one too, with a line break.
bool EndsWithLineBreak(std::string_view bytes) {
  return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
}

// Shows the message on a damaged file; when the file's Backup_of_ copy exists, it asks whether
// to open that instead. The backup the user chose, else "".
std::string ReportDamage(const std::string& fileName, const std::string& message) {
  const std::string backup = BackupFileName(fileName);
  if (!FileExists(backup)) {
    desktop::MessageDlg(message, desktop::Icon::Warning, desktop::mbOK);
    return {};
  }
  const std::string question = message + "\n" + "Открыть вместо него резервную копию "_w +
                               files::ShownPathText(backup) + "?";
  return AskYes(question) ? backup : std::string();
}

// The data-block lines of a project file, read one after the other.
class TLineReader {
 public:
  explicit TLineReader(const TLineCursor& cursor) : cursor_(cursor) {}
  bool AtEnd() const { return cursor_.AtEnd(); }
  bool Has(int count) const { return count <= 0 || cursor_.Has(size_t(count)); }
  // 1-based number of the last line read.
  int LineNumber() const { return static_cast<int>(cursor_.LinesRead()); }
  std::string_view Next() { return cursor_.Next(); }
  // The next lines, moving past them; false, staying, when fewer follow.
  template <std::size_t N>
  bool NextLines(std::array<std::string_view, N>& lines) {
    TLineCursor ahead = cursor_;
    for (std::string_view& line : lines) {
      if (ahead.AtEnd()) return false;
      line = ahead.Next();
    }
    cursor_ = ahead;
    return true;
  }
  bool NextIs(std::string_view line) const { return !AtEnd() && cursor_.Peek() == line; }
  bool RestIsBlank() const { return cursor_.RestIsBlank(); }
  // Moves past the next line equal to marker. Without one it stays, so that a block missing from
  // a damaged file does not hide the blocks after it.
  bool SkipPast(std::string_view marker) { return cursor_.SkipPast(marker); }

 private:
  TLineCursor cursor_;
};

// What the loader has put below one root node: folder nodes with their subfolder nodes.
struct TRootNodes {
  struct DirNode {
    std::string text;
    IProjectTree::Node node;
    std::vector<std::pair<std::string, IProjectTree::Node>> subDirs;
  };
  IProjectTree::Node node = nullptr;
  std::vector<DirNode> dirs;
  bool hasChildren = false;

  // The node a file goes under; nullptr when there is none.
  IProjectTree::Node ParentOf(const TUnit& unit) const {
    const bool hasFolder = !unit.Folder.empty();
    const bool hasSub = !unit.SubFolder.empty();
    if ((!hasFolder && !hasSub) || !hasChildren) return node;
    for (const DirNode& dir : dirs) {
      if (dir.text != unit.Folder) continue;
      if (hasFolder != hasSub) return dir.node;
      for (const auto& [text, subNode] : dir.subDirs)
        if (text == unit.SubFolder) return subNode;
    }
    return nullptr;
  }
};

class TProjectLoader {
 public:
  TProjectLoader(TProject& project, const TLineCursor& dataLines)
      : project_(project), reader_(dataLines) {}

  // Reads the data blocks of every root; throws EProjectLimit. Each block must stand where a
  // save puts it, with as many records as its root's section says, and nothing after the last.
  void ReadRoots(const std::vector<int>& numDirs, const std::vector<int>& numUnits) {
    for (int n = 0; n < project_.NumRoots(); ++n) {
      TProjectRoot& root = *project_.Roots[n];
      TRootNodes nodes;
      const bool found = TakeMarker(RootDirDataLine(n));
      if (IMainWindow* window = Program().MainWindow)
        nodes.node = window->ProjTree().AddRootNode(root.RootAlias, &root, root.IsMirror ? 21 : 2);
      if (found) ReadDirs(root, numDirs[n], nodes);
      if (TakeMarker(RootUnitDataLine(n))) ReadUnits(root, numUnits[n], nodes);
    }
    damaged_ = damaged_ || !reader_.RestIsBlank();
  }

  bool Damaged() const { return damaged_; }

  // Opens the pages of the files flagged open, once the load goes on with this file.
  void ReopenPages() {
    for (TUnit* unit : open_) ReopenPage(*unit);
  }

 private:
  IProjectTree* Tree() const {
    IMainWindow* window = Program().MainWindow;
    return window ? &window->ProjTree() : nullptr;
  }

  // Moves past the marker line, which must be the next line; a marker found only further on is
  // damage, but its block is still read.
  bool TakeMarker(const std::string& marker) {
    if (reader_.NextIs(marker)) {
      reader_.Next();
      return true;
    }
    damaged_ = true;
    return reader_.SkipPast(marker);
  }

  void ReadDirs(TProjectRoot& root, int count, TRootNodes& nodes) {
    for (int i = 0; i < count; ++i) {
      if (!reader_.Has(2)) {
        damaged_ = true;
        return;
      }
      const std::string_view name = reader_.Next();
      const int nameLine = reader_.LineNumber();
      const std::string_view countLine = reader_.Next();
      const int subCount = IntOr(countLine, 0);
      damaged_ = damaged_ || IntOr(countLine, -1) < 0 || !reader_.Has(subCount);
      if (PassedOver(name, nameLine)) {
        for (int s = 0; s < subCount && !reader_.AtEnd(); ++s) reader_.Next();
        continue;
      }
      auto dir = std::make_unique<TDir>();
      dir->Name = storedform::Name(name);
      TDir& added = *project_.AddDir(std::move(dir), root);
      TRootNodes::DirNode dirNode{added.Name, nullptr, {}};
      if (IProjectTree* tree = Tree())
        dirNode.node = tree->AddDirNode(nodes.node, added.Name, &added, 2);
      for (int s = 0; s < subCount && !reader_.AtEnd(); ++s) {
        const std::string_view subLine = reader_.Next();
        if (PassedOver(subLine, reader_.LineNumber())) continue;
        const std::string sub = storedform::Name(subLine);
        project_.AddSubDir(sub, added, root);
        if (IProjectTree* tree = Tree())
          dirNode.subDirs.emplace_back(sub, tree->AddSubDirNode(dirNode.node, sub, 1));
      }
      nodes.dirs.push_back(std::move(dirNode));
      nodes.hasChildren = true;
    }
  }

  // True for a line too long to be a name, which then counts as damage and is reported.
  bool PassedOver(std::string_view line, int lineNumber) {
    if (!TooLongForAName(line)) return false;
    ReportTooLongLine(project_.FileName, line.size(), lineNumber);
    damaged_ = true;
    return true;
  }

  // The date of a file record's line; a line that does not parse reads as now.
  TDateTime ReadDate(std::string_view text, int line) {
    TDateTime value;
    if (ParseProjectDate(text, project_.CompactDates, true, value)) return value;
    ReportBadDate(project_.FileName, std::string(text), line);
    return Now();
  }

  void ReadUnits(TProjectRoot& root, int count, TRootNodes& nodes) {
    root.Units.reserve(root.Units.size() + std::size_t(std::clamp(count, 0, kMaxProjectUnits)));
    std::array<std::string_view, kUnitLines> lines;
    for (int i = 0; i < count; ++i) {
      if (!reader_.NextLines(lines)) {
        damaged_ = true;
        return;
      }
      const int first = reader_.LineNumber() - kUnitLines + 1;  // 1-based number of lines[0]
      const auto tooLong = std::find_if(lines.begin(), lines.end(), TooLongForAName);
      if (tooLong != lines.end()) {
        PassedOver(*tooLong, first + static_cast<int>(tooLong - lines.begin()));
        continue;
      }
      auto unit = std::make_unique<TUnit>(now_);
      unit->Name = storedform::Name(lines[0]);
      unit->Folder = storedform::Name(lines[1]);
      unit->SubFolder = storedform::Name(lines[2]);
      unit->Open = lines[3] == "TRUE";
      // lines[4] and lines[5], the stored index and root index, are not trusted.
      unit->Index = static_cast<int>(root.Units.size());
      unit->RootIndex = root.RootID;
      unit->DateCreated = ReadDate(lines[6], first + 6);
      unit->DateModified = ReadDate(lines[7], first + 7);
      unit->DateUploaded = ReadDate(lines[8], first + 8);
      unit->Upload = lines[9] == "TRUE";
      unit->UnitType.TypeId = IntOr(lines[10], 0);
      const std::string_view last = lines[11];
      const size_t tab = last.find('\t');
      unit->Chmod = storedform::Text(last.substr(0, tab));
      unit->FullPath = tab == std::string::npos ? ComputedUnitPath(root.FullFolder, *unit)
                                                : storedform::Name(last.substr(tab + 1));
      TUnit& added = *project_.AddUnit(std::move(unit), root);
      AddUnitNode(added, nodes);
      if (added.Open) open_.push_back(&added);
    }
  }

  void AddUnitNode(TUnit& unit, TRootNodes& nodes) {
    IProjectTree* tree = Tree();
    if (!tree) return;
    if (IProjectTree::Node parent = nodes.ParentOf(unit)) {
      tree->AddUnitNode(parent, unit.Name, &unit, unit.UnitType.TypeId + 3);
      if (parent == nodes.node) nodes.hasChildren = true;
    }
  }

  static void ReopenPage(TUnit& unit) {
    IMainWindow* window = Program().MainWindow;
    if (!window) return;
    const int page = window->FindPageByFileName(unit.FullPath);
    if (IEditorPage* editor = page >= 0 ? window->EditorAt(page) : nullptr) {
      editor->SetUnitIndex(unit.Index);
      editor->SetRootIndex(unit.RootIndex);
    } else {
      unit.Open = window->OpenFilePage(unit.FullPath, unit.Index, unit.RootIndex);
    }
  }

  TProject& project_;
  TLineReader reader_;
  const TDateTime now_ = Now();
  bool damaged_ = false;
  std::vector<TUnit*> open_;
};

}  // namespace

bool TProject::LoadProjectFile(const std::string& fileName) {
  if (fileName.empty()) return false;
  FileName = fileName;
  FileSeen = files::StampOf(fileName);  // before the read: a change meanwhile counts as one
  NameSeen = files::NameSeenAt(fileName);
  TFileBytes file;
  if (!file.Read(fileName)) return false;
  DigestSeen = RunPrint(file.View());
  files::RemoveStaleTemporaries(fileName);
  std::string_view bytes = file.View();
  const std::string_view mark = TLineCursor(bytes).Peek();
  if (bytes.empty() || (mark != kProjectMark && mark != kOldProjectMark)) {
    OpenInstead = ReportDamage(fileName, "Файл "_w + files::ShownPathText(fileName) +
                                             " не является файлом проекта или повреждён."_w);
    return false;
  }
  std::string converted;
  if (mark == kOldProjectMark) {
    if (!AskYes(files::ShownPathText(fileName) + ":" + " файл устаревшей версии."_w + "\n" +
                "Конвертировать в новый формат? (рекомендуется)"_w))
      return false;
    converted = bytes;
    if (!ConvertOldProject(fileName, converted)) return false;
    bytes = converted;
  }

  // The ini part ends with the line after [OverPart]; the data blocks follow it. In a file without
  // an [OverPart] line the ini part is the whole file and the blocks are looked for from the start.
  TLineCursor dataLines(bytes);
  const bool hasOverPart = dataLines.SkipPast(kOverPartLine);
  const bool dataFollows = hasOverPart && !dataLines.AtEnd();
  if (hasOverPart) dataLines.Next();
  TMyIniFile ini;
  ini.ShownFile = fileName;
  ini.LendText(std::string_view(bytes).substr(0, hasOverPart ? dataLines.Offset() : bytes.size()));

  const char* info = "FileMainInfo";
  const std::string generator = ini.ReadText(info, "Generator_Name", kGeneratorName);
  const bool knownGenerator = (Contains(generator, "Quorvane") || Contains(generator, "Loomery")) &&
                              (Contains(generator, "QVN") || Contains(generator, "Loomery"));
  if (!knownGenerator &&
      !AskYes("Файл создан неизвестным приложением.\nПопытаться его загрузить?"_w))
    return false;
  if (ini.ReadInteger(info, "Generator_Version", kGeneratorVersion) != kGeneratorVersion &&
      !AskYes("Файл создан иной версией программы.\nЧасть изменений, которые вы сделаете, может "
              "быть не воспринята устаревшей версией.\nПродолжить загрузку?"_w))
    return false;
  if (ini.ReadInteger(info, "Generator_SubVersion", 3) > 1) CompactDates = true;
  ini.CompactDates = CompactDates;

  const char* main = "ProjMainInfo";
  ProjectVersion = static_cast<int>(ini.ReadInteger(info, "Project_Version", ProjectVersion));
  DateOfBegin = ini.ReadDate(info, "Date_Of_Begin", DateOfBegin);
  DateOfFinish = ini.ReadDate(info, "Date_Of_Finish", DateOfFinish);
  Alias = ini.ReadText(main, "Project_Alias", Alias);
  Author = ini.ReadText(main, "Project_Author", Author);
  PathVirtual = ini.ReadBool(main, "Path_Virtual", PathVirtual);
  TemplateRootId = static_cast<int>(ini.ReadInteger(main, "TemplateRootId", TemplateRootId));
  SetRootDir(ini.ReadPath(main, "RootDir", RootDir));
  ProjUrl = ini.ReadText(main, "ProjUrl", ProjUrl);
  ProjUrlOne = ini.ReadBool(main, "ProjUrlOne", ProjUrlOne);
  const long long storedRoots = ini.ReadInteger(main, "Num_Roots", 0);
  const TRootSections rootSections = RootSections(ini, storedRoots);
  const int numRoots = rootSections.count;
  DefRoot = static_cast<int>(ini.ReadInteger(main, "DEf_Root", DefRoot));
  LastFTP = ini.ReadDate(main, "Last_FTP", LastFTP);
  ini.ReadFTPInfo("ProjMainFTP", FTP);
  ini.ReadDecoration("ProjMainDecor", Decoration);
  ProjLocalURL = ini.ReadText(main, "ProjLocalURL", ProjLocalURL);
  FrameList =
      SplitToList(ini.ReadPath(main, "Frame_List", JoinList(FrameList, ";"), kMaxListText), ";");
  if (PathVirtual) SetRootDir(ExtractFilePath(FileName));
  // Only bare names are stored: they lie in the project folder where it is now.
  CompleteDecorationPaths(Decoration, RootDir);
  for (const std::string& bad : ini.BadDates) ReportBadDate(FileName, bad, 0);

  std::vector<int> numDirs, numUnits;
  for (int n = 0; n < numRoots; ++n) {
    const std::string section = RootSectionName(n);
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = ini.ReadText(section, "RootAlias", root->RootAlias);
    root->RootType = static_cast<int>(ini.ReadInteger(section, "RootType", root->RootType));
    numUnits.push_back(static_cast<int>(ini.ReadInteger(section, "NumUnits", 0)));
    numDirs.push_back(static_cast<int>(ini.ReadInteger(section, "NumDirs", 0)));
    root->Uploaded = ini.ReadBool(section, "Uploaded", root->Uploaded);
    root->FullPath = ini.ReadBool(section, "FullPath", root->FullPath);
    root->RootURL = ini.ReadText(section, "RootURL", root->RootURL);
    root->RootLocalURL = ini.ReadText(section, "RootLocalURL", "");
    root->RootDir = ini.ReadPath(section, "RootDir", root->RootDir);
    ini.ReadFTPInfo(section, root->FTP);
    ini.ReadDecoration(section, root->Decoration);
    CompleteDecorationPaths(root->Decoration, AppendBackslash(RootDir) + root->RootDir);
    root->RootDescr = ini.ReadText(section, "RootDescr", root->RootDescr);
    root->IsMirror = ini.ReadBool(section, "IsMirror", root->IsMirror);
    root->MirroredRootId =
        static_cast<int>(ini.ReadInteger(section, "MirroredRootId", root->MirroredRootId));
    ReadMirrorSent(ini, section, *root);
    ReadUnsent(ini, section, *root);
    AddRoot(std::move(root), true);
  }

  TakeKeptPasswords(*this);  // those a file that others may read left out

  long long declaredUnits = 0;
  for (const int count : numUnits) declaredUnits += count;
  TUnit::Reserve(
      static_cast<std::size_t>(std::clamp<long long>(declaredUnits, 0, kMaxProjectUnits)));
  TProjectLoader loader(*this, dataLines);
  try {
    loader.ReadRoots(numDirs, numUnits);
  } catch (const EProjectLimit& e) {
    // The rest of the file was not read: this is not the whole project.
    desktop::MessageDlg(e.what(), desktop::Icon::Error, desktop::mbOK);
    return false;
  }
  if (!dataFollows || !EndsWithLineBreak(bytes) || !rootSections.complete || loader.Damaged()) {
    OpenInstead = ReportDamage(
        fileName,
        "Файл проекта "_w + files::ShownPathText(fileName) + " повреждён.\nПрочитано корней: "_w +
            std::to_string(numRoots) + " из "_w + std::to_string(storedRoots) + ", файлов: "_w +
            std::to_string(CountAllUnits()) + " из "_w + std::to_string(declaredUnits) + ".");
    if (!OpenInstead.empty()) return false;
    Damaged = true;
  }
  loader.ReopenPages();
  Modified = false;
  RecordsAtLoad = RecordsDigest(*this);
  return true;
}
