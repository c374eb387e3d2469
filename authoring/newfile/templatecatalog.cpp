/*
 * Reads template descriptor ini files into entries for the wizard and keeps the favourites, which
 * are small ini files pointing at a descriptor. A favourite stores a bare file name and a
 * category, and reading it goes through the category folder to the real descriptor. Nothing is
 * cached here: resources are read again from the descriptor on disk, so an entry is a snapshot
 * that goes stale when files change. Deleting works from the paths and caption held in the entry.
 */
#include "authoring/newfile/templatecatalog.h"

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/templatefolders.h"
#include "project/text/textroutines.h"

namespace {

// A name without a folder part is taken from folder.
std::string InFolder(const std::string& folder, const std::string& name) {
  // An empty name stays empty, so callers can still tell that the key was absent. With folder
  // C:\T, "a.htm" becomes C:\T\a.htm, while D:\a.htm comes back unchanged.
  if (name.empty() || name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
    return name;
  return AppendBackslash(folder) + name;
}

// Null while the program has no AppOnwer, so callers must test the result.
const TFilesOpt* FileTypes() {
  return Program().AppOnwer ? &Program().AppOnwer->FilesOpt : nullptr;
}

// Never returns null: a file that raises EIniFileError becomes an empty ini, and later reads yield
// their defaults.
std::unique_ptr<TMemIniFile> OpenIni(const std::string& path) {
  try {
    return std::make_unique<TMemIniFile>(path);
  } catch (const EIniFileError&) {
    return std::make_unique<TMemIniFile>();
  }
}

// Needs entry.DescriptorPath set beforehand, because the fallback template name is derived from
// it.
void ReadDescriptor(const TMemIniFile& ini, const std::string& folder, TTemplateEntry& entry) {
  entry.Info = ini.ReadString("TEMPLATE", "info", "");
  entry.Over = ini.ReadString("TEMPLATE", "over", "");
  entry.Author = ini.ReadString("TEMPLATE", "author", "");
  const std::string picture = ini.ReadString("TEMPLATE", "picture", "");
  entry.PicturePath = InFolder(folder, picture);
  entry.Category = static_cast<int>(ini.ReadInteger("TYPE", "category", 0));
  entry.ImageIndex = static_cast<int>(ini.ReadInteger("TYPE", "at", 0));
  entry.FileType = static_cast<int>(ini.ReadInteger("TYPE", "gt", 10));
  // FileType indexes Kinds below, so a negative value must not get through; the upper bound is
  // checked there, and a type past the end gets an empty name.
  if (entry.FileType < 0) entry.FileType = 10;
  entry.UnitType = static_cast<int>(ini.ReadInteger("TYPE", "ut", -1));
  const TFilesOpt* types = FileTypes();
  entry.TypeName =
      types && entry.FileType < types->Count() ? types->Kinds[entry.FileType].Name : "";
  std::string file = ini.ReadString("TEMPLATE", "filename", "");
  // Without a filename key the template is named after its descriptor: Blog.ini with the default
  // extension htm gives Blog.htm. The unit type is asked only when the file type supplies no
  // extension.
  if (file.empty()) {
    std::string ext;
    if (types) types->GetDefExt(entry.FileType, ext);
    if (ext.empty() && entry.UnitType >= 0) UnitTypeExtension(entry.UnitType, ext);
    file = StripExtension(ExtractFileName(entry.DescriptorPath)) + "." + ext;
  }
  entry.TemplatePath = InFolder(folder, file);
  const std::string script = InFolder(folder, ini.ReadString("TEMPLATE", "run", ""));
  entry.ScriptPath = !script.empty() && FileExists(script) ? script : std::string();
}

}  // namespace

TTemplateEntry ReadTemplateEntry(const std::string& path) {
  TTemplateEntry entry;
  // Taken from the path passed in, before any link is followed, so a favourite keeps its own
  // caption.
  entry.Caption = StripExtension(ExtractFileName(path));
  entry.DescriptorPath = path;
  const auto ini = OpenIni(path);
  const std::string link = ini->ReadString("TEMPLATE", "favlink", "");
  if (link.empty()) {
    ReadDescriptor(*ini, ExtractFileDir(path), entry);
    return entry;
  }
  // The link carries no folder of its own, so the category stored beside it selects where to look.
  const int category = static_cast<int>(ini->ReadInteger("TYPE", "category", 0));
  const std::string folder = GetTemplateCategoryDir(category);
  const std::string linked = InFolder(folder, link);
  if (!FileExists(linked)) {
    // The empty descriptor path marks a dead link; apart from the caption the entry keeps its
    // defaults.
    entry.DescriptorPath.clear();
    return entry;
  }
  entry.DescriptorPath = linked;
  // Just one level is followed: a favlink inside the linked descriptor is not looked at.
  ReadDescriptor(*OpenIni(linked), folder, entry);
  return entry;
}

std::vector<std::string> TemplateDescriptors(int category) {
  const std::string folder = GetTemplateCategoryDir(category);
  std::vector<std::string> paths;
  if (folder.empty()) return paths;
  for (const TSearchRec& found : ListDirectory(folder, "*.ini")) {
    const std::string path = AppendBackslash(folder) + found.Name;
    // Compares with the last path kept only, so dropping duplicates relies on ListDirectory
    // returning equal names next to each other.
    if (!found.Directory && (paths.empty() || !wintext::SameText(paths.back(), path)))
      paths.push_back(path);
  }
  return paths;
}

std::vector<std::string> TemplateResources(const TTemplateEntry& entry) {
  std::vector<std::string> files;
  if (entry.DescriptorPath.empty()) return files;
  const auto ini = OpenIni(entry.DescriptorPath);
  const int count = static_cast<int>(ini->ReadInteger("RES", "rescount", 0));
  const std::string folder = ExtractFileDir(entry.DescriptorPath);
  // Keys are numbered from 1. A gap does not stop the loop: with rescount 3 and res2 missing, res1
  // and res3 are still returned.
  for (int i = 1; i <= count; ++i) {
    const std::string file =
        InFolder(folder, ini->ReadString("RES", "res" + std::to_string(i), ""));
    if (!file.empty() && FileExists(file)) files.push_back(file);
  }
  return files;
}

// The caption alone identifies a favourite, so templates with the same caption in two categories
// share one favourite file.
std::string FavoritePath(const std::string& caption) {
  return GetTemplateCategoryDir(kFavoritesCategory) + "\\" + caption + ".ini";
}

bool AddFavorite(const TTemplateEntry& entry) {
  const std::string path = FavoritePath(entry.Caption);
  if (FileExists(path)) {
    desktop::MessageDlg("Выбранный шаблон уже присутствует в избранном."_w,
                        desktop::Icon::Information, desktop::mbOK);
    return false;
  }
  TMemIniFile ini;
  ini.WriteString("TEMPLATE", "info", "Link to the template");
  ini.WriteString("TEMPLATE", "author", "Loomery");
  ini.WriteString("TEMPLATE", "over", "Link to the template");
  // Stores the name without its folder; ReadTemplateEntry rebuilds the path from this and the
  // category below, so both must be written together.
  ini.WriteString("TEMPLATE", "favlink", ExtractFileName(entry.DescriptorPath));
  ini.WriteInteger("TYPE", "category", entry.Category);
  ini.WriteInteger("TYPE", "gt", entry.FileType);
  ini.WriteInteger("TYPE", "ut", entry.UnitType);
  ini.WriteInteger("TYPE", "at", entry.ImageIndex);
  ForceDirectories(GetTemplateCategoryDir(kFavoritesCategory));
  if (WriteFileBytes(path, ini.Text(), FileReaders::OwnAsBefore)) return true;
  desktop::MessageDlg("Невозможно записать файл "_w + files::ShownPathText(path),
                      desktop::Icon::Error, desktop::mbOK);
  return false;
}

bool RemoveFavorite(const std::string& caption) { return DeleteFile(FavoritePath(caption)); }

namespace {

// Deletes an existing file; false (after a message) when it stays.
bool DeleteOrSay(const std::string& path) {
  if (!FileExists(path)) return true;
  // The second check matters: a delete that reports success counts only if the path is really
  // gone.
  if (DeleteFile(path) && !FileExists(path)) return true;
  desktop::MessageDlg("Невозможно удалить файл "_w + files::ShownPathText(path),
                      desktop::Icon::Error, desktop::mbOK);
  return false;
}

}  // namespace

// Stops at the first failure, descriptor first, so a descriptor that cannot be deleted leaves the
// template file and the favourite in place. Files already missing count as deleted. Only the name
// part of TemplatePath is used, which confines the deletion to the descriptor's folder.
bool DeleteTemplate(const TTemplateEntry& entry) {
  if (!DeleteOrSay(entry.DescriptorPath)) return false;
  const std::string file =
      AppendBackslash(ExtractFileDir(entry.DescriptorPath)) + ExtractFileName(entry.TemplatePath);
  return DeleteOrSay(file) && DeleteOrSay(FavoritePath(entry.Caption));
}
