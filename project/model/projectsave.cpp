// Writing a project file. The whole file is built in memory and replaces the old one in one
// step, so a failed save leaves the old file as it was.
#include <cerrno>
#include <stdexcept>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/ownfiles.h"
#include "platform/files/strangerat.h"
#include "platform/files/tempcleanup.h"
#include "platform/files/writefailure.h"
#include "platform/hashes/digest.h"
#include "platform/text/storedform.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/messagelist.h"
#include "project/model/ftppasswordstore.h"
#include "project/model/mirrorsent.h"
#include "project/model/myinifile.h"
#include "project/model/projectfile.h"
#include "project/model/projectlink.h"
#include "project/model/projectmodel.h"
#include "project/model/unsentfiles.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "project/text/linebreaks.h"
#include "project/text/textroutines.h"

namespace {

// A value that would break the line layout of the file.
class EBadLine : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void AppendLine(std::string& out, std::string_view line) {
  if (HasLineBreak(line)) throw EBadLine("перевод строки в данных проекта"_w);
  out.append(line);
  out.append("\r\n");
}

// A name or path of the data blocks, in the stored form of names.
void AppendName(std::string& out, std::string_view name) {
  AppendLine(out, storedform::PathBytes(name));
}

// The file's text up to, not including, the [OverPart] section: its old profile part.
std::string ProfilePartOf(const std::string& text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  const size_t over = FindOverPart(lines);
  if (over == lines.size()) return text;
  return text.substr(0, static_cast<size_t>(lines[over].data() - text.data()));
}

void WriteRootSection(TMyIniFile& ini, const TProjectRoot& root, int index, bool passwords) {
  const std::string section = RootSectionName(index);
  ini.WriteText(section, "RootAlias", root.RootAlias);
  ini.WriteInteger(section, "RootID", root.RootID);
  ini.WriteInteger(section, "RootType", root.RootType);
  ini.WritePath(section, "RootDir", root.RootDir);
  ini.WriteText(section, "RootURL", root.RootURL);
  ini.WriteInteger(section, "NumUnits", root.NumUnits());
  ini.WriteInteger(section, "NumDirs", root.NumDirs());
  ini.WriteBool(section, "Uploaded", root.Uploaded);
  ini.WriteBool(section, "FullPath", root.FullPath);
  ini.WriteFTPInfo(section, passwords ? root.FTP : WithoutPasswords(root.FTP));
  ini.WriteDecoration(section, root.Decoration);
  ini.WriteText(section, "RootDescr", root.RootDescr);
  ini.WriteBool(section, "IsMirror", root.IsMirror);
  ini.WriteText(section, "RootLocalURL", root.RootLocalURL);
  ini.WriteInteger(section, "MirroredRootId", root.MirroredRootId);
  WriteMirrorSent(ini, section, root);
  WriteUnsent(ini, section, root);
}

void AppendUnitLines(std::string& out, const TProjectRoot& root, const TUnit& unit,
                     bool compactDates) {
  AppendName(out, unit.Name);
  AppendName(out, unit.Folder);
  AppendName(out, unit.SubFolder);
  AppendLine(out, unit.Open ? "TRUE" : "FALSE");
  AppendLine(out, std::to_string(unit.Index));
  AppendLine(out, std::to_string(unit.RootIndex));
  AppendLine(out, ProjectDateText(unit.DateCreated, compactDates, true));
  AppendLine(out, ProjectDateText(unit.DateModified, compactDates, true));
  AppendLine(out, ProjectDateText(unit.DateUploaded, compactDates, true));
  AppendLine(out, unit.Upload ? "TRUE" : "FALSE");
  AppendLine(out, std::to_string(unit.UnitType.TypeId));
  const bool elsewhere = !wintext::SameText(unit.FullPath, ComputedUnitPath(root.FullFolder, unit));
  AppendName(out, elsewhere ? unit.Chmod + "\t" + unit.FullPath : unit.Chmod);
}

void AppendRootData(std::string& out, const TProjectRoot& root, int index, bool compactDates) {
  AppendLine(out, RootDirDataLine(index));
  for (const auto& dir : root.Dirs) {
    AppendName(out, dir->Name);
    AppendLine(out, std::to_string(dir->SubDirCount()));
    for (const std::string& sub : dir->SubDirs) AppendName(out, sub);
  }
  AppendLine(out, RootUnitDataLine(index));
  for (const auto& unit : root.Units) {
    try {
      AppendUnitLines(out, root, *unit, compactDates);
    } catch (const EBadLine&) {
      throw EBadLine("перевод строки в имени или свойствах файла "_w +
                     QuotedPathWithBreaks(unit->FullPath));
    }
  }
}

// A name beside the file where nothing stands, not even a link: "<name>.damaged", then
// "<name>.damaged2", ...
std::string DamagedCopyName(const std::string& fileName) {
  std::string name = fileName + ".damaged";
  for (int n = 2; files::StampOf(name).exists || !files::LinkTextOf(name).empty(); ++n)
    name = fileName + ".damaged" + std::to_string(n);
  return name;
}

// A project file's text with the FTP and proxy passwords of its settings part left empty.
std::string WithoutStoredPasswords(const std::string& text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  const size_t over = FindOverPart(lines);
  std::string out;
  size_t copied = 0;  // bytes of text already in out
  for (size_t i = 0; i < over; ++i) {
    const std::string_view line = lines[i];
    const size_t equals = line.find('=');
    const std::string key = wintext::LowerCase(std::string(line.substr(0, equals)));
    if (equals == std::string_view::npos || (key != "ftppass" && key != "proxypass")) continue;
    const size_t value = static_cast<size_t>(line.data() - text.data()) + equals + 1;
    out.append(text, copied, value - copied);
    copied = value + (line.size() - equals - 1);
  }
  return out.append(text, copied);
}

// Copies the project file to copy as the project file itself is written (see
// WriteSecretFileBytes): the user's alone, a link at copy's name replaced, and its passwords left
// out where the disk shows the copy to others. A failure names the copy.
bool CopyProjectFile(const std::string& fileName, const std::string& copy) {
  std::string text;
  bool userAlone = true;
  if (!ReadFileBytes(fileName, text)) {
    files::NoteWriteError(errno ? errno : EIO);
  } else if (WriteSecretFileBytes(
                 copy, text, [&] { return WithoutStoredPasswords(text); }, userAlone)) {
    return true;
  }
  files::NoteWriteRefusal(files::ShownPathText(copy) + ": " + files::LastWriteFailure());
  return false;
}

// Before the first save over a file that was damaged when it was loaded: the user agrees, and
// the damaged original is kept under a name of its own. False when the save must not go on.
bool KeepDamagedOriginal(const std::string& fileName) {
  if (!FileExists(fileName)) return true;
  const std::string copy = DamagedCopyName(fileName);
  const std::string question = "Файл проекта "_w + files::ShownPathText(fileName) +
                               " был повреждён: сохранение запишет только прочитанную часть.\n"
                               "Повреждённый файл останется под именем "_w +
                               files::ShownPathText(copy) + ".\nСохранить проект?"_w;
  if (desktop::MessageDlg(question, desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) !=
      desktop::mrYes)
    return false;
  return CopyProjectFile(fileName, copy);
}

// The name a save writes: a link at the project file's name is followed only when it stood there,
// leading where it leads now, when the file was read (the user opened the project through it); any
// other is replaced.
std::string WrittenName(const TProject& project, const std::string& target) {
  std::string file, owner;
  if (target != project.FileName || project.NameSeen.link.empty() ||
      !StrangerAtProjectFile(project).empty() || !files::LinkedFileOf(target, file, owner))
    return target;
  return file;
}

// Says once for the project that its FTP passwords are kept outside its file.
// storeFailure is why the store could not take them ("" when it did).
void SayPasswordsAside(TProject& project, const std::string& fileName,
                       const std::string& storeFailure) {
  if (project.PasswordsAsideSaid) return;
  project.PasswordsAsideSaid = true;
  const std::string store = files::ShownPathText(PasswordStoreFile());
  AddMessage("Пароли FTP не записаны в файл проекта "_w + files::ShownPathText(fileName) +
             ": его могут прочитать другие пользователи. "_w +
             (storeFailure.empty()
                  ? "Они хранятся в файле "_w + store + ", доступном только вам."_w
                  : "Сохранить их в файле "_w + store + " не удалось: "_w + storeFailure));
}

// The whole text of the project file over the old profile part base, with the saved FTP passwords
// or without them. Empty when it cannot be made; refusal then names a value the file cannot hold.
std::string ProjectText(const TProject& project, const std::string& base, bool style4041,
                        bool passwords, std::string& refusal) {
  std::string text;
  try {
    TMyIniFile ini;
    ini.SetText(base);
    ini.CompactDates = project.CompactDates;
    const char* info = "FileMainInfo";
    ini.WriteText(info, "Generator_Name", kGeneratorName);
    ini.WriteInteger(info, "Generator_Version", kGeneratorVersion);
    ini.WriteInteger(info, "Generator_SubVersion", style4041 ? 1 : 3);
    ini.WriteInteger(info, "Project_Version", project.ProjectVersion);
    ini.WriteDate(info, "Date_Of_Begin", project.DateOfBegin);
    ini.WriteDate(info, "Date_Of_Finish", project.DateOfFinish);
    const char* main = "ProjMainInfo";
    ini.WriteText(main, "Project_Alias", project.Alias);
    ini.WriteText(main, "Project_Author", project.Author);
    ini.WriteBool(main, "Path_Virtual", project.PathVirtual);
    ini.WritePath(main, "RootDir", project.RootDir);
    ini.WriteText(main, "ProjUrl", project.ProjUrl);
    ini.WriteBool(main, "ProjUrlOne", project.ProjUrlOne);
    ini.WriteInteger(main, "Num_Roots", project.NumRoots());
    ini.WriteInteger(main, "Def_Root", project.DefRoot);
    ini.WriteInteger(main, "TemplateRootId", project.TemplateRootId);
    ini.WriteDate(main, "Last_FTP", project.LastFTP);
    ini.WriteFTPInfo("ProjMainFTP", passwords ? project.FTP : WithoutPasswords(project.FTP));
    ini.WriteDecoration("ProjMainDecor", project.Decoration);
    ini.WritePath(main, "Frame_List", JoinList(project.FrameList, ";"));
    ini.WriteText(main, "ProjLocalURL", project.ProjLocalURL);
    for (int i = 0; i < project.NumRoots(); ++i)
      WriteRootSection(ini, *project.Roots[i], i, passwords);
    ini.WriteText("OverPart", "foo", "Quorvane");
    // Every line is written anew with CR LF, whatever line ends an older file had.
    const std::string profile = ini.Text();
    text.reserve(profile.size() + static_cast<size_t>(project.CountAllUnits()) * 128);
    for (const std::string_view line : SplitLines(profile)) AppendLine(text, line);
    for (int i = 0; i < project.NumRoots(); ++i)
      AppendRootData(text, *project.Roots[i], i, project.CompactDates);
  } catch (const EBadLine& bad) {
    refusal = bad.what();
    text.clear();
  } catch (const std::exception&) {
    text.clear();
  }

  return text;
}

}  // namespace

// A file of another stamp holding the bytes last read or written (a disk mounted again, a chmod)
// is the same file.
bool TProject::FileChangedOnDisk() const {
  if (FileName.empty()) return false;
  if (!StrangerAtProjectFile(*this).empty()) return true;
  if (files::StampOf(FileName) == FileSeen) return false;
  std::string bytes;
  return DigestSeen.empty() || !ReadFileBytes(FileName, bytes) || RunPrint(bytes) != DigestSeen;
}

// A failed save shows nothing: its cause is files::LastWriteError, for the caller's message.
bool TProject::SaveProjectFile(const std::string& fileName) {
  const TSysUser* sysUser = Program().SysUser;
  const bool backups = sysUser ? sysUser->Backups : true;
  const bool style4041 = sysUser ? sysUser->Style4041 : false;
  const std::string target = fileName.empty() ? FileName : fileName;
  files::NoteWriteError(ECANCELED);  // the user's No
  // Where another put a link or a file of theirs at the name, the damaged file is gone already.
  if (Damaged && !SavedSinceLoad && wintext::SameText(target, FileName) &&
      StrangerAtProjectFile(*this).empty() && !KeepDamagedOriginal(FileName))
    return false;

  const std::string written = WrittenName(*this, target);
  // What a link or another owner put at the name since is not the project's file.
  const bool strange =
      written == target && (!files::LinkTextOf(target).empty() ||
                            (target == FileName && !StrangerAtProjectFile(*this).empty()));
  files::RemoveStaleTemporaries(written);  // their room may be what the write needs
  if (backups && !Damaged && !strange && FileExists(FileName))
    CopyProjectFile(FileName, BackupFileName(FileName));

  std::string base;
  // A damaged file's profile part is not carried on.
  if (!FileExists(written) || StructureChanged || Damaged || strange) {
    base = ProjectHeaderText();
  } else if (ReadFileBytes(written, base)) {
    base = ProfilePartOf(base);
  } else {
    files::NoteWriteError(errno ? errno : EIO);
    return false;
  }

  const TDateTime oldFinish = DateOfFinish;
  const int oldVersion = ProjectVersion;
  const bool oldCompact = CompactDates;
  DateOfFinish = Now();
  ++ProjectVersion;
  CompactDates = !style4041;

  std::string refusal;  // the cause of a value the file cannot hold
  const std::string text = ProjectText(*this, base, style4041, true, refusal);
  const files::FileStamp before = files::StampOf(target);
  // The project file holds the FTP passwords, unless others may read it: then they are kept
  // aside before a file without them is written.
  bool userAlone = true;
  int keptAside = 0;
  std::string storeFailure, sharedText;
  const auto shared = [&] {
    keptAside = KeepPasswordsAside(*this, target);
    if (keptAside < 0) storeFailure = files::LastWriteFailure();
    sharedText = ProjectText(*this, base, style4041, false, refusal);
    return sharedText;
  };
  if (text.empty() || !WriteSecretFileBytes(written, text, shared, userAlone)) {
    if (target == FileName) FileSeen = files::StampAfterFailedWrite(target, before, FileSeen);
    DateOfFinish = oldFinish;
    ProjectVersion = oldVersion;
    CompactDates = oldCompact;
    if (!refusal.empty())
      files::NoteWriteRefusal(refusal);
    else if (text.empty())
      files::NoteWriteError(EIO);
    return false;
  }
  FileName = target;
  FileSeen = files::StampOf(target);
  NameSeen = files::NameSeenAt(target);
  DigestSeen = RunPrint(userAlone ? text : sharedText);
  if (!userAlone && keptAside != 0) SayPasswordsAside(*this, written, storeFailure);
  for (const auto& root : Roots)
    for (const auto& unit : root->Units) unit->MovedFrom.clear();  // the file lists them moved
  AddMessage("Проект сохранён."_w);
  Modified = false;
  SavedSinceLoad = true;
  return true;
}
