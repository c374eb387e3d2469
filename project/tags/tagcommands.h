#pragma once
// The tag-command collection of the tag palette. The package list "defpkg.ini" in the program's
// packages\ folder names the installed packages (.bpk ini files) and whether each is in use;
// TAllCmd loads the packages in use into one flat list of commands and maintains the package
// list. Write operations return false after reporting a file that could not be written.
#include <QImage>
#include <QKeySequence>
#include <memory>
#include <string>
#include <vector>

class TMemIniFile;

// The most commands a package may hold; a larger count marks a damaged package.
inline constexpr int kMaxPackageCommands = 1000;

// One command of a package.
class TMyCmd {
 public:
  std::string ShortName;  // "-" for a separator
  std::string LongName;   // the button's hint
  std::string Caption;
  QImage Glyph;  // null: no picture
  QKeySequence HotKey;
  bool MenuEnabled = true;
  bool TrueButton = true;  // off: a separator, no button
  std::string Script;      // lines separated by CR LF
  std::string GroupName;
  std::string PackageFile;  // the file it was loaded from, as the package list names it
  int MainGroup = 0;
  int CommandId = -1;      // position in the collection + 1
  int IndexInPackage = 0;  // n of its "Comp" + n section

  // What menus, buttons and the options dialog name it: the caption, else the short name.
  const std::string& MenuName() const { return Caption.empty() ? ShortName : Caption; }

  const std::string& PackageName() const;
  // The commands of a package share one text of its name.
  void SetPackageName(std::shared_ptr<const std::string> name) { packageName_ = std::move(name); }

 private:
  std::shared_ptr<const std::string> packageName_;  // none: empty
};

// A package's header, as the options dialog shows it.
struct TPackData {
  std::string Name;
  std::string Res;
  std::string Info;
  std::string Description;
  std::string FileName;
  int CompCount = 0;
};

class TAllCmd {
 public:
  // The commands loaded so far, in package order.
  int Count() const { return static_cast<int>(commands_.size()); }
  const TMyCmd& Items(int index) const { return *commands_.at(index); }
  TMyCmd& Items(int index) { return *commands_.at(index); }

  int PackageCount() const { return static_cast<int>(packages_.size()); }
  // Reads the package list; the result is the number of packages read.
  int LoadPackageList();
  // The entries of package index ("" for an index out of range).
  const std::string& GetPackageFile(int index) const;
  const std::string& GetPackageName(int index) const;
  const std::string& GetPackageInfo(int index) const;
  bool IsPackageInUse(int index) const;
  bool SetPackageInUse(int index, bool inUse);

  // False when the file cannot be read; data then holds the defaults.
  static bool ReadPackageHeader(const std::string& fileName, TPackData& data);
  // Appends a package, not in use, to the list; nothing changes when the list cannot be written.
  bool AddPackage(const TPackData& data);
  bool ExchangePackages(int a, int b);
  // Rewrites the list from index from on, first removing that package when remove is set.
  bool RewritePackageList(int from, bool remove);

  // Appends the package's commands; the result is their number, 0 (collection unchanged) when the
  // package cannot be read.
  int LoadPackage(const std::string& fileName);
  // Writes the command's texts, hot key and script back to its section of the package.
  static bool SaveCommand(const std::string& fileName, const TMyCmd& command);

  static std::string PackageListFile();

 private:
  struct Package {
    std::string fileName;
    std::string name;
    std::string inUse;  // "1" or "0"
    std::string info;
  };
  void WritePackage(TMemIniFile& ini, int index) const;

  std::vector<Package> packages_;
  std::vector<std::unique_ptr<TMyCmd>> commands_;
};
