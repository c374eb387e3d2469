/*
 * Turns a project of the old format into the text of a new project file and adapts its files on
 * disk. OldProjectFileText joins an INI part with data lines for two roots: root 0 holds the
 * imported files, root 1 the templates made from the old head and body inserts. The counts in the
 * INI part must agree with the data lines after it, so both are taken from the same lists. The
 * disk steps are separate calls that touch only paths inside the home folder;
 * TemplateFilesReplacing has to be asked before WriteTemplateFiles, since afterwards the files
 * already match.
 */
#include "project/model/oldproject_convert.h"

#include <initializer_list>
#include <set>
#include <string_view>
#include <vector>

#include "platform/files/binaryfile.h"
#include "platform/files/files.h"
#include "platform/files/pathinside.h"
#include "platform/text/storedform.h"
#include "platform/text/wintext.h"
#include "project/messagelist.h"
#include "project/model/myinifile.h"
#include "project/model/projectfile.h"
#include "project/model/projectmodel.h"
#include "project/text/codepage.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"

namespace {

constexpr const char* kTemplateDir = "Template";

// Data lines use the compact form, the same one ProfilePart selects for the INI part.
std::string Stamp(TDateTime value) { return ProjectDateText(value, true, true); }

// Data-block lines: names and paths in the stored form of names.
void AppendLines(std::string& out, std::initializer_list<std::string_view> lines) {
  // The views may point to temporaries made in the call; each is copied into out before the call
  // ends, so none is kept.
  for (std::string_view line : lines) out.append(storedform::PathBytes(line)).append("\r\n");
}

std::string TemplateFolder(const TOldProject& old) {
  return AppendBackslash(old.ProjectDir) + kTemplateDir;
}

// The text is a reference into the TOldProject, so a list of these must not outlive it.
struct TTemplateFile {
  const char* name;
  const std::string& text;
};

// The insert texts that become template files, in the order of their records.
std::vector<TTemplateFile> TemplateFiles(const TOldProject& old) {
  std::vector<TTemplateFile> files;
  // An empty insert makes no file. The record count, data lines, files written and files compared
  // all come from this list, so they stay in step.
  if (!old.HeadInsert.empty()) files.push_back({kHeadInsertFile, old.HeadInsert});
  if (!old.BodyInsert.empty()) files.push_back({kBodyInsertFile, old.BodyInsert});
  return files;
}

// Fields the old project has no value for, such as those of the proxy, keep the defaults of
// TFTPInfo.
TFTPInfo OldFtp(const TOldProject& old) {
  TFTPInfo ftp;
  ftp.FTPServer = old.FTPServer;
  ftp.FTPDir = old.FTPDir;
  ftp.FTPuser = old.FTPUser;
  ftp.FTPpass = old.FTPPass;
  ftp.FTPaccount = old.FTPAccount;
  ftp.FTPport = old.FTPPort;
  ftp.FTPsavepass = old.FTPSavePass;
  return ftp;
}

TDecoration OldDecoration(const TOldProject& old) {
  TDecoration decoration;
  decoration.BGColor = old.BGColor;
  decoration.BGImage = old.BGImage;
  decoration.TextStyle = old.TextColor;
  decoration.LinkStyle = old.LinkColor;
  decoration.VLinkStyle = old.VLinkColor;
  decoration.ALinkStyle = old.ALinkColor;
  decoration.CSSFileID = -1;
  decoration.IMGFileID = -1;
  // Same conditions as in TemplateFiles: the decoration names an insert file only when that file
  // is made.
  if (!old.HeadInsert.empty()) decoration.HeadIns = kHeadInsertFile;
  if (!old.BodyInsert.empty()) decoration.BodyIns = kBodyInsertFile;
  return decoration;
}

// What differs between the two new roots; the FTP settings and decoration are the same for both.
struct TNewRoot {
  const char* alias;
  int type;
  const char* dir;
  int numUnits;
  int numDirs;
  bool uploaded;
};

// The index serves both as the section's number and as RootID, and must equal the number in the
// root's data lines.
void WriteRootSection(TMyIniFile& ini, int index, const TNewRoot& root, const TFTPInfo& ftp,
                      const TDecoration& decoration) {
  const std::string section = RootSectionName(index);
  ini.WriteString(section, "RootAlias", root.alias);
  ini.WriteInteger(section, "RootID", index);
  ini.WriteInteger(section, "RootType", root.type);
  ini.WritePath(section, "RootDir", root.dir);
  ini.WriteInteger(section, "NumUnits", root.numUnits);
  ini.WriteInteger(section, "NumDirs", root.numDirs);
  ini.WriteBool(section, "Uploaded", root.uploaded);
  ini.WriteBool(section, "FullPath", false);
  ini.WriteFTPInfo(section, ftp);
  ini.WriteDecoration(section, decoration);
}

std::string ProfilePart(const TOldProject& old, const std::string& fileName,
                        const std::string& author) {
  TMyIniFile ini;
  ini.SetText(ProjectHeaderText());
  // Set before the first WriteDate and matched by Generator_SubVersion 3 below: a regional date
  // under that mark would not be in the form it announces.
  ini.CompactDates = true;
  const char* info = "FileMainInfo";
  ini.WriteString(info, "Generator_Name", kGeneratorName);
  ini.WriteInteger(info, "Generator_Version", kGeneratorVersion);
  ini.WriteInteger(info, "Generator_SubVersion", 3);  // compact dates
  ini.WriteInteger(info, "Project_Version", old.Version);
  ini.WriteDate(info, "Date_Of_Begin", old.DateOfBegin);
  ini.WriteDate(info, "Date_Of_Finish", old.DateOfFinish);
  const char* main = "ProjMainInfo";
  ini.WriteString(main, "Project_Alias", ChangeFileExt(ExtractFileName(fileName), ""));
  ini.WriteString(main, "Project_Author", author);
  ini.WriteBool(main, "Path_Virtual", old.PathVirtual);
  ini.WritePath(main, "RootDir", old.ProjectDir);
  ini.WriteString(main, "ProjUrl", "");
  // Two roots, as many as the WriteRootSection calls below; TemplateRootId 1 is the index of the
  // second.
  ini.WriteInteger(main, "Num_Roots", 2);
  ini.WriteInteger(main, "Def_Root", 0);
  ini.WriteInteger(main, "TemplateRootId", 1);
  ini.WriteDate(main, "Last_FTP", old.LastFTP);
  const TFTPInfo ftp = OldFtp(old);
  const TDecoration decoration = OldDecoration(old);
  ini.WriteFTPInfo("ProjMainFTP", ftp);
  ini.WriteDecoration("ProjMainDecor", decoration);
  ini.WritePath(main, "Frame_List", JoinList(old.FrameNames, ";"));
  // These counts must equal the records AppendImportedRoot writes. Subfolders are not included:
  // each folder's record carries its own number of them.
  const int numUnits = static_cast<int>(old.Units.size());
  const int numDirs = static_cast<int>(old.Folders.size());
  WriteRootSection(ini, 0, {"Imported", 0, "", numUnits, numDirs, true}, ftp, decoration);
  WriteRootSection(
      ini, 1, {"Template", 4, kTemplateDir, static_cast<int>(TemplateFiles(old).size()), 0, false},
      ftp, decoration);
  ini.WriteString("OverPart", "foo", "Quorvane");
  std::string text = ini.Text();
  // The data lines are appended directly to this text, so its last line has to be closed first.
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  return text;
}

// A folder takes its name, the number of its subfolders, then one line for each: "img" with "big"
// and "small" gives img, 2, big, small. Each file then takes twelve lines, empty ones included, so
// dropping one would shift everything after it.
void AppendImportedRoot(std::string& out, const TOldProject& old) {
  AppendLines(out, {RootDirDataLine(0)});
  for (const TOldFolder& folder : old.Folders) {
    AppendLines(out, {folder.Name, std::to_string(folder.SubDirs.size())});
    for (const std::string& sub : folder.SubDirs) AppendLines(out, {sub});
  }
  AppendLines(out, {RootUnitDataLine(0)});
  // Dates count in days, so the creation time lies 100 days back. By the rule of NeverSent, a last
  // upload later than that makes the imported files count as sent.
  const std::string created = Stamp(Now() - 100);
  const std::string uploaded = Stamp(old.LastFTP);
  for (const TOldUnit& unit : old.Units)
    AppendLines(out, {unit.Name, StripBackslash(unit.Folder), StripBackslash(unit.SubFolder),
                      unit.Open ? "TRUE" : "FALSE", "0", "0", created, Stamp(unit.Modified),
                      uploaded, "TRUE", std::to_string(OldTypeToTypeId(unit.TypeCode)), ""});
}

// Uses the same twelve lines a file as the imported root, with an empty folder section. The
// creation time is the present, so with a last upload in the past the templates count as never
// sent.
void AppendTemplateRoot(std::string& out, const TOldProject& old) {
  AppendLines(out, {RootDirDataLine(1), RootUnitDataLine(1)});
  const std::string now = Stamp(Now());
  const std::string uploaded = Stamp(old.LastFTP);
  int index = 0;
  for (const TTemplateFile& file : TemplateFiles(old))
    AppendLines(out, {file.name, "", "", "FALSE", std::to_string(index++), "1", now, now, uploaded,
                      "FALSE", "0", ""});
}

// An insert text as a file, a Windows-1251 page as the old project's: its lines ended by CR LF.
std::string InsertFileText(const std::string& text) {
  // Expects lines ended by a bare LF: "a\nb" becomes "a\r\nb\r\n". TemplateFilesReplacing compares
  // with these same bytes, so both must use this function.
  return wintext::ToCp1251(ReplaceText(text, "\n", "\r\n", true) + "\r\n").TakeBytes();
}

// Folder names may come with or without a final backslash: "C:\site", "docs\", "en" and "a.htm"
// give "C:\site\docs\en\a.htm".
std::string OldPagePath(const TOldProject& old, const TOldUnit& unit) {
  return AppendBackslash(old.ProjectDir) + AppendBackslash(StripBackslash(unit.Folder)) +
         AppendBackslash(StripBackslash(unit.SubFolder)) + unit.Name;
}

// The folder of an old project's file: what its conversion may change. Anything the old file
// names elsewhere goes to the message list and is left alone.
bool InProjectFolder(const std::string& path, const std::string& home, const std::string& what) {
  if (files::InsideFolder(path, home)) return true;
  AddMessage(what + files::ShownPathText(path) + " (вне папки проекта "_w +
                 files::ShownPathText(home) + ").",
             path);
  return false;
}

}  // namespace

// The result goes into the file's data line as its type; a code not listed here becomes 17.
int OldTypeToTypeId(int typeCode) {
  switch (typeCode) {
    case outHtml:
      return 0;
    case outCgi:
      return 5;
    case outCss:
      return 1;
    case outTxt:
      return 10;
    case outImg:
      return 11;
    default:
      return 17;
  }
}

// The order is fixed: the INI part first, then the data of root 0 and root 1, as their sections
// are numbered.
std::string OldProjectFileText(const TOldProject& old, const std::string& fileName,
                               const std::string& author) {
  std::string text = ProfilePart(old, fileName, author);
  AppendImportedRoot(text, old);
  AppendTemplateRoot(text, old);
  return text;
}

bool WriteTemplateFiles(const TOldProject& old, const std::string& home) {
  const std::string folder = TemplateFolder(old);
  // A folder outside home is reported and skipped but still gives true; false is kept for a failed
  // write. Files written before a failure stay on disk.
  if (!InProjectFolder(folder, home, "Шаблоны не записаны в папку "_w)) return true;
  if (!ForceDirectories(folder)) return false;
  for (const TTemplateFile& file : TemplateFiles(old))
    if (!WriteFileBytes(AppendBackslash(folder) + file.name, InsertFileText(file.text)))
      return false;
  return true;
}

std::vector<std::string> TemplateFilesReplacing(const TOldProject& old, const std::string& home) {
  std::vector<std::string> replaced;
  const std::string folder = TemplateFolder(old);
  // Gives an empty list without a message, since WriteTemplateFiles will write nothing there and
  // reports it itself.
  if (!files::InsideFolder(folder, home)) return replaced;
  for (const TTemplateFile& file : TemplateFiles(old)) {
    const std::string path = AppendBackslash(folder) + file.name;
    std::string held;
    // A file that already holds the exact bytes is no loss and is left out; one that cannot be
    // read is listed, as its contents are unknown.
    if (FileExistsByAttributes(path) &&
        !(ReadFileBytes(path, held) && held == InsertFileText(file.text)))
      replaced.push_back(path);
  }
  return replaced;
}

bool ConvertFileCodePage(const std::string& fileName, int codePage) {
  // A missing or binary file has nothing to convert, which is no failure.
  if (!FileExists(fileName) || IsBinaryFile(fileName)) return true;
  std::string text;
  if (!ReadFileBytes(fileName, text)) return false;
  std::string converted = ConvertCodePage(text, codePage);
  // A page that declared the old code page now declares what it holds.
  if (DeclaredCodePage(converted) == codePage)
    converted = WithDeclaredCharset(converted, "windows-1251");
  // An unchanged page is not written again.
  return converted == text || WriteFileBytes(fileName, converted);
}

void ConvertOldPageFiles(const TOldProject& old, const std::string& home) {
  if (old.CodePage != cpKoi8R && old.CodePage != cpKoi8U && old.CodePage != cpDos) return;
  std::set<std::string> done;  // lower-cased: paths on disk are matched ignoring case
  for (const TOldUnit& unit : old.Units) {
    // Relies on the order of the type codes: those above outTxt are not treated as text pages.
    if (unit.TypeCode > outTxt) continue;
    const std::string path = OldPagePath(old, unit);
    // A second conversion would garble the page: in KOI8-R the letter а is C1 and becomes E0 in
    // Windows-1251, but E0 read again as KOI8-R is Ю and would become DE.
    if (!done.insert(wintext::LowerCase(path)).second) continue;
    if (!InProjectFolder(path, home, "Файл не перекодирован в Windows-1251: "_w)) continue;
    // A failure is reported and the loop goes on, so one bad file does not stop the others.
    if (!ConvertFileCodePage(path, old.CodePage))
      AddMessage("Файл не перекодирован в Windows-1251: "_w + files::ShownPathText(path), path);
  }
}
