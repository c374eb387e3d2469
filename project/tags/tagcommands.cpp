/*
 * Keeps the list of command packages and the commands loaded from them. The list lives in
 * packages_ and in defpkg.ini, where the package at index i has the section numbered i + 1, so a
 * removal or exchange rewrites the sections that moved. LoadPackage turns one package file into
 * commands with pictures and scripts, and SaveCommand writes an edited command back to the section
 * it was read from. Changes to files go through UpdateIni, which reports a failed write to the
 * user.
 */
#include "project/tags/tagcommands.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <functional>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/hotkeys.h"
#include "project/text/textroutines.h"

namespace {

constexpr int kPictureSize = 20;
constexpr int kFirstInternalPicture = 64;
constexpr std::string_view kLineBreakMark = "\x7f";
// The getters return references, so their empty answer must be an object that outlives the call.
const std::string kNoText;

std::string PackagesDir() { return files::ProgramDir() + "packages\\"; }

// A name without a folder lies in the packages folder.
std::string InPackagesDir(std::string name) {
  return ExtractFilePath(name).empty() ? PackagesDir() + name : name;
}

// The package's picture strip as its file says: "Res", else the package file's folder + its name +
// ".bmp" (made only when wanted: a name may be long).
std::string StripFileOf(const TMemIniFile& ini, const std::string& fileName,
                        const std::string& name) {
  if (ini.ValueExists("MAINDATA", "Res")) return ini.ReadString("MAINDATA", "Res", "");
  return ExtractFilePath(fileName) + name + ".bmp";
}

// The same, where it is read from.
std::string StripFile(const TMemIniFile& ini, const std::string& fileName,
                      const std::string& name) {
  std::string res = StripFileOf(ini, fileName, name);
  // An empty "Res" stays empty, since adding the packages folder would turn it into the path of
  // the folder itself.
  return res.empty() ? res : InPackagesDir(std::move(res));
}

// Takes a zero-based index, so index 0 is PACK1; CompSection gets numbers that already start at 1.
std::string PackSection(int index) { return "PACK" + std::to_string(index + 1); }
std::string CompSection(int index) { return "Comp" + std::to_string(index); }

// Scripts are stored on one line: each line break becomes the character 127.
std::string MarcoToScript(const std::string& marco) {
  return ReplaceText(marco, kLineBreakMark, "\r\n", true);
}

// A CR LF pair, a lone CR and a lone LF each become one mark, so "a\r\nb" and "a\nb" are stored
// alike and both come back with CR LF.
std::string ScriptToMarco(const std::string& script) {
  std::string marco;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '\r' || c == '\n') {
      marco += kLineBreakMark;
      if (c == '\r' && i + 1 < script.size() && script[i + 1] == '\n') ++i;
    } else {
      marco += c;
    }
  }
  return marco;
}

// Applies a change to an ini file and writes it; a failure is reported and gives false.
bool UpdateIni(const std::string& fileName, const std::function<void(TMemIniFile&)>& change) {
  // The file is read afresh and only then changed, so sections that the change does not touch are
  // carried over.
  try {
    TMemIniFile ini(fileName);
    change(ini);
    ini.UpdateFile();
    return true;
  } catch (const EIniFileError& e) {
    desktop::MessageDlg(e.what(), desktop::Icon::Error, desktop::mbOK);
    return false;
  }
}

// Cuts a picture strip into 20x20 pictures, its bottom-left pixel's colour made transparent.
bool LoadStrip(const std::string& fileName, std::vector<QImage>& pictures) {
  QImage strip(QString::fromStdString(files::ToNative(fileName)));
  if (strip.isNull()) return false;
  // With 32 bits a pixel, a scan line can be handled below as an array of QRgb.
  strip = strip.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = strip.pixel(0, strip.height() - 1);
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x)
      if (line[x] == transparent) line[x] = qRgba(0, 0, 0, 0);
  }
  // Only whole pictures are cut: a strip 50 pixels wide gives two, and its last 10 columns are
  // dropped.
  for (int x = 0; x + kPictureSize <= strip.width(); x += kPictureSize)
    pictures.push_back(strip.copy(x, 0, kPictureSize, kPictureSize));
  return true;
}

// Indexes from 64 on mean the program's own pictures first: 70 is internal picture 6. When there
// is no window or no such internal picture, the same index is tried in the package's strip, and an
// index found in neither gives a null image.
QImage PictureOf(int index, const std::vector<QImage>& strip) {
  if (index < 0) return QImage();
  const IMainWindow* window = Program().MainWindow;
  const int internal = index - kFirstInternalPicture;
  if (internal >= 0 && window && internal < window->InternalImageCount())
    return window->InternalImage(internal);
  if (index < static_cast<int>(strip.size())) return strip[index];
  return QImage();
}

// Shows the wait cursor for the length of a scope, so each way out of the function restores it. Qt
// stacks override cursors, hence one restore for one set.
class WaitCursor {
 public:
  WaitCursor() {
    if (qGuiApp) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~WaitCursor() {
    if (qGuiApp) QGuiApplication::restoreOverrideCursor();
  }
};

}  // namespace

std::string TAllCmd::PackageListFile() { return PackagesDir() + "defpkg.ini"; }

int TAllCmd::LoadPackageList() {
  packages_.clear();
  try {
    TMemIniFile ini(PackageListFile());
    const long long count = ini.ReadInteger("PACKS", "Count", 0);
    for (long long k = 1; k <= count; ++k) {
      const std::string section = "Pack" + std::to_string(k);
      const std::string file = ini.ReadString(section, "filename", "");
      // The first section without a file name ends the list, whatever "Count" says: with a count
      // of 5 and no third section, two packages are read.
      if (file.empty()) break;
      packages_.push_back({InPackagesDir(file), ini.ReadString(section, "packname", ""),
                           ini.ReadString(section, "inuse", "1"),
                           ini.ReadString(section, "packinfo", "1")});
    }
  } catch (const EIniFileError&) {
    packages_.clear();  // an unreadable list reads as no packages
  }
  return PackageCount();
}

// The name is shared by the commands of one package and is unset for separators, which read as
// having no name.
const std::string& TMyCmd::PackageName() const { return packageName_ ? *packageName_ : kNoText; }

const std::string& TAllCmd::GetPackageFile(int index) const {
  return index >= 0 && index < PackageCount() ? packages_[index].fileName : kNoText;
}

const std::string& TAllCmd::GetPackageName(int index) const {
  return index >= 0 && index < PackageCount() ? packages_[index].name : kNoText;
}

const std::string& TAllCmd::GetPackageInfo(int index) const {
  return index >= 0 && index < PackageCount() ? packages_[index].info : kNoText;
}

bool TAllCmd::IsPackageInUse(int index) const {
  return index >= 0 && index < PackageCount() && packages_[index].inUse == "1";
}

bool TAllCmd::SetPackageInUse(int index, bool inUse) {
  if (index < 0 || index >= PackageCount()) return false;
  packages_[index].inUse = inUse ? "1" : "0";
  return UpdateIni(PackageListFile(), [&](TMemIniFile& ini) {
    ini.WriteString(PackSection(index), "inuse", packages_[index].inUse);
  });
}

// Fills the data even when the file cannot be read: an empty ini then supplies the defaults, and
// the result is false.
bool TAllCmd::ReadPackageHeader(const std::string& fileName, TPackData& data) {
  std::unique_ptr<TMemIniFile> ini;
  bool readable = true;
  try {
    ini = std::make_unique<TMemIniFile>(fileName);
  } catch (const EIniFileError&) {
    ini = std::make_unique<TMemIniFile>();  // the defaults
    readable = false;
  }
  data.FileName = fileName;
  data.Name = ini->ReadString("MAINDATA", "Name", "Untitled");
  // Needs the name read just before, as the default strip file is named after it.
  data.Res = StripFileOf(*ini, fileName, data.Name);
  data.Info = ini->ReadString("MAINDATA", "Info", "Unknown");
  data.Description = ini->ReadString("MAINDATA", "Description", "");
  data.CompCount = static_cast<int>(ini->ReadInteger("MAINDATA", "CompCount", 0));
  return readable;
}

// The caller makes sure that the index is within the list.
void TAllCmd::WritePackage(TMemIniFile& ini, int index) const {
  const Package& p = packages_[index];
  const std::string section = PackSection(index);
  ini.WriteText(section, "filename", p.fileName);
  ini.WriteText(section, "packname", p.name);
  ini.WriteText(section, "packinfo", p.info);
  ini.WriteString(section, "inuse", p.inUse);
}

bool TAllCmd::AddPackage(const TPackData& data) {
  // A new package starts as not in use, and its description becomes the list's info text.
  packages_.push_back({data.FileName, data.Name, "0", data.Description});
  const bool written = UpdateIni(PackageListFile(), [&](TMemIniFile& ini) {
    // The count already includes the new package: with two packages before, this writes 3 and the
    // section PACK3.
    ini.WriteInteger("PACKS", "Count", PackageCount());
    WritePackage(ini, PackageCount() - 1);
  });
  // Takes the entry back, so that the list in memory matches the file that was not written.
  if (!written) packages_.pop_back();
  return written;
}

bool TAllCmd::ExchangePackages(int a, int b) {
  if (a < 0 || b < 0 || a >= PackageCount() || b >= PackageCount()) return false;
  WaitCursor wait;
  std::swap(packages_[a], packages_[b]);
  return RewritePackageList(0, false);
}

// Rewrites the sections from index "from" on, first dropping that package when asked to. Removing
// index 2 of five erases PACK3 to PACK5, writes PACK3 and PACK4 again and sets the count to 4.
bool TAllCmd::RewritePackageList(int from, bool remove) {
  if (from < 0 || from > PackageCount() || (remove && from == PackageCount())) return false;
  // Taken before the removal, or the last old section would be left in the file.
  const int oldCount = PackageCount();
  if (remove) packages_.erase(packages_.begin() + from);
  return UpdateIni(PackageListFile(), [&](TMemIniFile& ini) {
    for (int k = from; k < oldCount; ++k) ini.EraseSection(PackSection(k));
    for (int i = from; i < PackageCount(); ++i) WritePackage(ini, i);
    ini.WriteInteger("PACKS", "Count", PackageCount());
  });
}

int TAllCmd::LoadPackage(const std::string& fileName) {
  // Commands gather here first and join the palette only after the whole file has been read, so a
  // failure midway adds none.
  std::vector<std::unique_ptr<TMyCmd>> loaded;
  try {
    TMemIniFile ini(fileName);
    const long long count = ini.ReadInteger("MAINDATA", "CompCount", 0);
    // Commands without a section of their own take the defaults; a count beyond any palette
    // can only be damage.
    if (count <= 0 || count > kMaxPackageCommands) return 0;
    const auto name =
        std::make_shared<const std::string>(ini.ReadString("MAINDATA", "Name", "Unknown"));
    const std::string res = StripFile(ini, fileName, *name);
    std::vector<QImage> strip;
    // A missing strip file is accepted and leaves only the internal pictures; one that exists but
    // cannot be loaded rejects the package.
    if (FileExists(res) && !LoadStrip(res, strip)) return 0;

    for (int k = 1; k <= count; ++k) {
      auto cmd = std::make_unique<TMyCmd>();
      const std::string section = CompSection(k);
      cmd->TrueButton = ini.ReadBool(section, "TrueButton", true);
      // A separator takes nothing else from its section, and its package file and index are left
      // unset.
      if (!cmd->TrueButton) {
        cmd->ShortName = "-";
      } else {
        cmd->ShortName = ini.ReadString(section, "ShortName", "");
        cmd->LongName = ini.ReadString(section, "LongName", "");
        cmd->Caption = ini.ReadString(section, "Caption", "");
        cmd->Glyph =
            PictureOf(static_cast<int>(ini.ReadInteger(section, "PictureIndex", 0)), strip);
        cmd->GroupName = ini.ReadString(section, "GroupName", "");
        cmd->HotKey = TextToShortCut(ini.ReadString(section, "Hotkey", ""));
        cmd->MenuEnabled = ini.ReadBool(section, "MenuEnabled", true);
        cmd->Script = MarcoToScript(ini.ReadString(section, "Marco", ""));
        cmd->MainGroup = static_cast<int>(ini.ReadInteger(section, "MainGroup", 1));
        cmd->SetPackageName(name);
        cmd->PackageFile = fileName;
        // SaveCommand finds the section again by this number.
        cmd->IndexInPackage = k;
      }
      loaded.push_back(std::move(cmd));
    }
  } catch (const EIniFileError&) {
    return 0;
  }
  for (auto& cmd : loaded) {
    // The id is taken before the command is appended, so ids run on from the commands already
    // there.
    cmd->CommandId = Count() + 1;
    commands_.push_back(std::move(cmd));
  }
  return static_cast<int>(loaded.size());
}

// Rewrites only the texts, the hot key and the script; the section's other keys, such as the
// picture index and the group, are not touched.
bool TAllCmd::SaveCommand(const std::string& fileName, const TMyCmd& command) {
  return UpdateIni(fileName, [&](TMemIniFile& ini) {
    const std::string section = CompSection(command.IndexInPackage);
    ini.WriteText(section, "ShortName", command.ShortName);
    ini.WriteText(section, "LongName", command.LongName);
    ini.WriteText(section, "Caption", command.Caption);
    // An empty text goes over a stored key only when the command has no key and the stored text
    // was read as one: a key without a text form, or a stored text that could not be read, stays.
    const std::string hotKey = ShortCutToText(command.HotKey);
    const std::string stored = ini.ReadString(section, "Hotkey", "");
    if (!hotKey.empty() ||
        (command.HotKey.isEmpty() && (stored.empty() || !TextToShortCut(stored).isEmpty())))
      ini.WriteString(section, "HotKey", hotKey);
    // Line breaks are turned into marks first, because a value has to fit on one line.
    ini.WriteText(section, "Marco", ScriptToMarco(command.Script));
  });
}
