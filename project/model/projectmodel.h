#pragma once
// The project model: a project holds roots, a root holds folders (each with named subfolders)
// and files. The project owns its roots, a root its folders and files; removing one frees it.
// Invariants: root i has RootID i; every file of root i has RootIndex i and Index equal to its
// position; the template root is the last root of type 4 (only mirrors may follow it) and
// TemplateRootId its index.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/strangerat.h"
#include "platform/time/datetime.h"

// The number of files a project may hold over all roots.
inline constexpr int kMaxProjectUnits = 5000;

// The one error the model raises itself: the file limit.
class EProjectLimit : public std::runtime_error {
 public:
  EProjectLimit();
};

// A list line with an object, as the model's list routines hand them out.
template <class T>
struct TNamed {
  std::string Text;
  T* Object;
};

class TUnitType {
 public:
  int TypeId = 0;
  bool IsText() const { return TypeId < 11; }  // types below 11 open in the editor
};

// The default extension of a type id; ids without one leave ext unchanged.
void UnitTypeExtension(int typeId, std::string& ext);

class TFTPInfo {
 public:
  std::string FTPServer;
  std::string FTPDir;
  // User names and passwords (proxy's too) are stored in their own form (a letter Windows-1251
  // lacks as "<U+XXXX>", see wintext::CredentialToStored), so that every file stores them as it
  // stored them before, and no letter is lost; they go to a server as UTF-8.
  std::string FTPuser;
  std::string FTPpass;
  std::string FTPaccount;
  int FTPport = 21;
  bool FTPsavepass = false;
  bool FTPbinary = true;
  // The code page of the server's names: 0 decided per connection, 1 UTF-8, 2 Windows-1251.
  int FTPCodePage = 0;
  // What the connections decided for the site while FTPCodePage is 0: 0 nothing yet, else as
  // FTPCodePage; later connections keep it.
  int FTPCodePageFound = 0;
  bool FTPuseproxy = false;
  std::string ProxyServer;
  int SocksType = 0;  // FTP proxy mode: 0 none, 1 user at site, 2 site, 3 open, 4 user and password
  int SocksPort = 0;
  bool UsePLogin = false;
  bool SavePPass = false;
  std::string ProxyPass;
  std::string ProxyUser;

  void Assign(const TFTPInfo& source) { *this = source; }
  bool operator==(const TFTPInfo&) const = default;
  // The .ftp site file of the companion FTP client.
  bool ExportClientSettings(const std::string& fileName) const;
  bool ImportClientSettings(const std::string& fileName);
};

class TDecoration {
 public:
  TDecoration();  // two defaults come from the current user's HTML options

  std::string BGColor;
  std::string BGImage;  // a full path in memory, a bare name in the project file
  int DefBGPosX = 0;
  int DefBGPosY = 0;
  int DefBGRepeat = 0;
  bool DefBgNoScroll = false;
  std::string DefFontName;
  int DefFontSize = 0;
  std::string DefFontSzType;
  std::string TextStyle;
  std::string LinkStyle;
  std::string VLinkStyle;
  std::string ALinkStyle;
  std::string HLinkStyle;
  bool DefLinkUnderline = false;
  bool DefHLinkRev = false;
  bool UseCSS = false;
  std::string StyleFile;  // a full path in memory, a bare name in the project file
  int CSSFileID = -1;
  int IMGFileID = 0;
  int DefBold = 0;
  std::string HeadIns;
  std::string BodyIns;
  std::string Keywords;
  std::string Description;
  int CodePage = 1251;
  std::string CodePageName;
  int AddCharset = 0;  // 0 none, 1 when a file is created, 2 when publishing
  bool ConvertOnFtp = false;

  // Copies every field except CSSFileID and IMGFileID.
  void Assign(const TDecoration& source);
};

class TDir {
 public:
  std::string Name;
  std::vector<std::string> SubDirs;  // a name may hold "\" (a deeper path below the folder)

  int SubDirCount() const { return static_cast<int>(SubDirs.size()); }
  // Files of root rootIndex of the current project in this folder: full path and file.
  std::vector<TNamed<class TUnit>> ListUnits(int rootIndex) const;
  // Full paths of the files of root rootIndex in this folder's subfolder subDir.
  std::vector<std::string> ListSubDirUnits(int rootIndex, const std::string& subDir) const;
};

class TUnit {
 public:
  // Dates are set from now; callers that make many files pass one reading of the clock.
  explicit TUnit(TDateTime now = Now());

  std::string Name;
  std::string Folder;     // empty for a file directly in the root
  std::string SubFolder;  // empty when none
  std::string FullPath;   // normally root folder\folder\subfolder\name, but it may point elsewhere
  int RootIndex = 0;
  bool Open = false;
  int Index = 0;
  TUnitType UnitType;
  TDateTime DateCreated;
  TDateTime DateModified;
  TDateTime DateUploaded;  // a new file counts as changed since its last upload
  bool Upload = true;
  unsigned char SendMark = 0;  // chosen for the running upload; never stored
  long long SentSize = -1;     // bytes of the last upload in this run (-1: none); never stored
  std::string Chmod;           // access rights sent with "SITE chmod" after upload
  // Placed on disk and in the project by a dialog (a picture): the project keeps it whatever the
  // answer to saving its changes; never stored.
  bool Kept = false;
  // The path the file had in the saved project before the program moved or renamed it on disk:
  // the project keeps the move whatever the answer to saving its changes; never stored.
  std::string MovedFrom;

  void Assign(const TUnit& source) { *this = source; }
  // A project's files are made by the thousand as it loads: they come from a pool of blocks.
  static void* operator new(std::size_t size);
  static void operator delete(void* unit, std::size_t size);
  // Makes room in the pool for count files about to be made.
  static void Reserve(std::size_t count);
  // Folder and SubFolder, each with a trailing backslash when not empty.
  std::string GetDirPath() const;
  // True when FullPath differs, ignoring case, from the file's place in the current project.
  bool PathDiffersFromRoot() const;
};

// The place of a file below a root folder: rootFolder\folder\subFolder\name.
std::string ComputedUnitPath(const std::string& rootFolder, const TUnit& unit);

class TProjectRoot {
 public:
  std::string RootAlias = "Untitled";
  int RootID = 0;
  int RootType = 0;  // 0 Default/WWW, 1 Text/CGI, 2 Binary/PUB, 3 Binary/IMG, 4 Local/Templates
  bool Uploaded = false;
  TDecoration Decoration;
  std::string RootDescr;
  bool IsMirror = false;
  int MirroredRootId = -1;
  // A mirror's own last upload of each file of the mirrored root, by MirrorSentKey.
  std::map<std::string, TDateTime> MirrorSent;
  // The places (MirrorSentKey) of the files that the last publish of this root did not confirm:
  // listed again whatever their dates.
  std::set<std::string> Unsent;
  std::vector<std::unique_ptr<TDir>> Dirs;
  std::string RootURL;
  std::string RootLocalURL;
  std::string FullFolder;  // project folder + RootDir, set by TProject::AddRoot
  std::string RootDir;     // relative to the project folder, as stored
  bool FullPath = false;   // the root has a web address of its own
  TFTPInfo FTP;
  std::vector<std::unique_ptr<TUnit>> Units;

  int NumUnits() const { return static_cast<int>(Units.size()); }
  int NumDirs() const { return static_cast<int>(Dirs.size()); }

  // The type name of RootType; other values leave name unchanged.
  void GetTypeName(std::string& name) const;
  std::vector<std::string> GetDirNames() const;
  TDir* GetDir(int index) const;
  int IndexOfDir(const TDir* dir) const;
  TDir* FindDir(const std::string& name) const;
  std::vector<std::string>* GetSubDirs(const std::string& dirName) const;
  // By the stored FullPath, ignoring case.
  int IndexOfUnitPath(const std::string& path) const;
  bool HasUnitPath(const std::string& path) const;
  // By the computed place of each file, ignoring case (the stored FullPath is not consulted).
  TUnit* FindUnitByPath(const std::string& path) const;
  std::string BuildUnitPath(int dirIndex, const std::string& subDir, const std::string& name) const;
  bool UnitExists(int dirIndex, const std::string& subDir, const std::string& name) const;
  // Gives files from fromIndex on their positions and this root's id; open pages follow.
  void RenumberUnits(int fromIndex);
};

class TProject {
 public:
  TProject(std::string alias, std::string author, std::string fileName, std::string projUrl,
           bool pathVirtual);

  std::string Alias;
  std::string Author;
  int DefRoot = 0;
  TDateTime DateOfBegin;
  TDateTime DateOfFinish = 0;
  bool PathVirtual;
  std::string FileName;
  std::string RootDir;  // with a trailing backslash (SetRootDir)
  int ProjectVersion = 0;
  bool Modified = false;
  bool StructureChanged = false;  // a root was added or removed; never cleared
  bool CompactDates = false;
  // The file was damaged when it was loaded (a part could not be read). No save of this project
  // replaces the Backup_of_ copy, the last complete one; the first save over the damaged file
  // asks first and keeps it beside.
  bool Damaged = false;
  bool SavedSinceLoad = false;
  // The digest of the publishing records as loaded (RecordsDigest): a load leaves nothing to keep.
  std::uint64_t RecordsAtLoad = 0;
  // Set by a load that met a damaged file and whose user chose its Backup_of_ copy: the file to
  // open in its place. That load gives false.
  std::string OpenInstead;
  TDateTime LastFTP;
  TFTPInfo FTP;
  std::string ProjUrl;
  bool ProjUrlOne = false;
  std::vector<std::string> FrameList;
  TDecoration Decoration;
  std::vector<std::unique_ptr<TProjectRoot>> Roots;
  int TemplateRootId = 0;
  std::string ProjLocalURL;
  // The project file as this project last read or wrote it: its stamp, what stood at its name
  // (see files::NameSeen) and the print of its bytes (see RunPrint; "" when none were read or
  // written).
  files::FileStamp FileSeen;
  files::NameSeen NameSeen;
  std::string DigestSeen;
  // The message that the FTP passwords are kept outside the project file was given.
  bool PasswordsAsideSaid = false;

  int NumRoots() const { return static_cast<int>(Roots.size()); }
  const std::string& GetRootDir() const { return RootDir; }
  void SetRootDir(const std::string& dir);
  const std::string& GetFileName() const { return FileName; }
  // False while the project or an open page of one of its files has unsaved changes.
  bool IsSaved() const;

  // Takes the root. With append it goes last; otherwise before the template root (the last
  // root of type 4, else the last root). Mirrors keep naming the roots they mirror.
  TProjectRoot* AddRoot(std::unique_ptr<TProjectRoot> root, bool append);
  void RemoveRoot(TProjectRoot* root);  // frees it; a mirror of it then names no root (-1)
  void StoreRoot(TProjectRoot& root);
  TProjectRoot* GetRoot(int index) const;
  TProjectRoot* FindRootByAlias(const std::string& alias) const;  // the last match
  // No root but except (when given) has the alias.
  bool IsRootAliasFree(const std::string& alias, const TProjectRoot* except = nullptr) const;
  std::vector<TNamed<TProjectRoot>> GetRootList(bool skipMirrors) const;
  std::vector<std::string> GetDirList(int rootIndex) const;
  // The root's FullFolder; path stays unchanged when rootIndex < 0.
  void GetRootPath(int rootIndex, std::string& path) const;
  // Ids from fromIndex on; TemplateRootId becomes TemplateRootPosition().
  void RenumberRoots(int fromIndex);
  // The position of the last root of type 4 that is no mirror; the last position when none.
  int TemplateRootPosition() const;
  int FindMirrorRoot(int rootId) const;
  int CountAllUnits() const;

  // Takes the file; throws EProjectLimit (and frees it) when the project is full.
  TUnit* AddUnit(std::unique_ptr<TUnit> unit, TProjectRoot& root);
  void RemoveUnit(TUnit* unit, TProjectRoot& root);  // frees it
  TDir* AddDir(std::unique_ptr<TDir> dir, TProjectRoot& root);
  void RemoveDir(TDir* dir, TProjectRoot& root);  // frees it
  void AddSubDir(const std::string& name, TDir& dir, TProjectRoot& root);
  void RemoveSubDir(const std::string& name, TDir& dir, TProjectRoot& root);
  TDir* GetDir(int rootIndex, int dirIndex) const;
  TDir* FindDir(int rootIndex, const std::string& name) const;
  std::vector<std::string>* GetSubDirList(int rootIndex, const std::string& dirName) const;
  TUnit* GetUnit(int rootIndex, int unitIndex) const;
  TUnit* GetRootUnit(const TProjectRoot& root, int index) const;
  TUnit* FindUnitByPath(int rootIndex, const std::string& path) const;
  TUnit* FindUnitInRoot(const TProjectRoot& root, const std::string& path) const;
  int FindRootOfUnitPath(const std::string& path) const;
  bool UnitExists(int rootIndex, int dirIndex, const std::string& subDir,
                  const std::string& name) const;
  bool UnitExistsInRoot(const TProjectRoot& root, int dirIndex, const std::string& subDir,
                        const std::string& name) const;
  bool RootHasUnitPath(int rootIndex, const std::string& path) const;
  bool IsUnitPathFree(const std::string& path) const;

  // Web address of a file: root address, folder and subfolder (with "/"), name.
  std::string GetUnitURL(int rootIndex, int unitIndex) const;
  // Folder part of a link written in source that points at target.
  void RelativeUnitPath(const TUnit* target, const TUnit* source, std::string& path) const;
  void RelativeDirPath(int targetRootIndex, int sourceRootIndex, const TDir& targetDir,
                       const TDir& sourceDir, std::string& path) const;

  // The project file.
  bool SaveProjectFile(const std::string& fileName);
  bool LoadProjectFile(const std::string& fileName);
  bool ImportOldProject(const std::string& fileName);
  // Another program (another window of this one too) changed, replaced or removed the project
  // file since this project read or wrote it, or put a link at its name.
  bool FileChangedOnDisk() const;

 private:
  // Each mirror with the root it names, taken before the list changes.
  std::vector<std::pair<TProjectRoot*, const TProjectRoot*>> MirrorTargets() const;
  void RetargetMirrors(const std::vector<std::pair<TProjectRoot*, const TProjectRoot*>>& targets);
  // Converts the old-format text of fileName in place (see ImportOldProject); on success text
  // holds the new file's contents.
  bool ConvertOldProject(const std::string& fileName, std::string& text);
};

// With rootIndex -2 the number of files of all roots; any other value gives -1.
int CountProjectUnits(const TProject& project, int rootIndex);
