/*
 * Builds the addresses and HTML tags that put a project's file, folder or root into a page. The
 * main split is whether the page belongs to the project: with page.Unit set, files and folders get
 * addresses relative to the page; without it, a file gets its file address and a folder one below
 * the root's web address. LinkAddress chooses by the node's kind and serves LinkTag and NodeUrl,
 * while PictureTag and StyleSheetTag use FileAddress directly. FullUrl stands apart and builds the
 * web address from the root, whatever the page.
 */
#include "shell/insert/insertrefs.h"

#include <QUrl>
#include <algorithm>

#include "platform/files/files.h"
#include "platform/files/sizeinunits.h"
#include "platform/shown/filesize.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/text/textroutines.h"

namespace {

// Files whose type number is above this get their size added to the link text in LinkTag.
constexpr int kLastTextType = 10;

std::string Slashed(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// One "../" per folder level of a page's subfolder.
std::string UpFromSubFolder(const std::string& subFolder) {
  if (subFolder.empty()) return "";
  std::string up;
  // Levels are counted by their separators: "a\b" has one backslash, hence two levels and
  // "../../".
  const auto levels = std::count(subFolder.begin(), subFolder.end(), '\\') + 1;
  for (long i = 0; i < levels; ++i) up += "../";
  return up;
}

// The relative address of a project file from the page, with its name.
std::string RelativeFile(const TPageRef& page, const TUnit& file) {
  std::string path;
  page.Project->RelativeUnitPath(&file, page.Unit, path);
  return AppendSlash(path) + file.Name;
}

// The page's own folder; nullptr for a page directly in its root.
const TDir* PageDir(const TPageRef& page) {
  return page.Project->FindDir(page.Unit->RootIndex, page.Unit->Folder);
}

// The address of a folder from the page's folder; a page in a subfolder first climbs out of it
// (an address into another root's own web address stays absolute).
std::string RelativeDir(const TPageRef& page, const TDir& pageDir, const TNodeRef& node) {
  std::string path;
  page.Project->RelativeDirPath(node.Root->RootID, page.Unit->RootIndex, *node.Dir, pageDir, path);
  const TProjectRoot* pageRoot = page.Project->GetRoot(page.Unit->RootIndex);
  // path starts from the page's folder, not from its subfolder, so the climb has to go in front of
  // it.
  if (pageRoot && pageRoot->RootURL == node.Root->RootURL)
    path = UpFromSubFolder(page.Unit->SubFolder) + path;
  return path;
}

// A folder's or subfolder's folder part: relative for a page in the project, else below the
// root's address.
std::string FolderPart(const TPageRef& page, const TNodeRef& node) {
  if (!page.Unit) return AppendSlash(node.Root->RootURL) + AppendSlash(Slashed(node.Dir->Name));
  if (const TDir* pageDir = PageDir(page)) return RelativeDir(page, *pageDir, node);
  return AppendSlash(Slashed(node.Dir->Name));
}

std::string SubFolderAddress(const TPageRef& page, const TNodeRef& node) {
  return AppendSlash(FolderPart(page, node)) + AppendSlash(Slashed(node.Caption));
}

// The file's address: relative for a page in the project, else its file address.
std::string FileAddress(const TPageRef& page, const TUnit& file) {
  return page.Unit ? RelativeFile(page, file) : FileUrl(file.FullPath);
}

}  // namespace

std::string FileUrl(const std::string& winPath) {
  return wintext::FromQt(
      QUrl::fromLocalFile(QString::fromStdString(files::ToNative(winPath))).toString());
}

std::string LinkAddress(const TPageRef& page, const TNodeRef& node) {
  switch (node.Kind) {
    case TNodeKind::Unit:
      return FileAddress(page, *node.Unit);
    case TNodeKind::Dir:
      return FolderPart(page, node);
    case TNodeKind::Root:
      return node.Root->RootURL;
    case TNodeKind::SubDir:
      return SubFolderAddress(page, node);
  }
  return "";
}

TLinkTag LinkTag(const TPageRef& page, const TNodeRef& node, const std::string& selection) {
  TLinkTag tag;
  const std::string open = "<A HREF=" + Quoted(LinkAddress(page, node)) + ">";
  // This case returns the opening tag alone, and WithSelection marks that the link text is not in
  // it. In the other cases Open already ends with the text.
  if (node.Kind == TNodeKind::Unit && !page.Unit) {
    tag.Open = open;
    tag.WithSelection = true;
    return tag;
  }
  std::string text = selection;
  if (text.empty() && node.Kind == TNodeKind::Unit) {
    text = node.Unit->Name;
    // Without a selection, a file of type 10 is shown by name alone and one of type 11 by name and
    // size.
    if (node.Unit->UnitType.TypeId > kLastTextType)
      text += FormatSizeTextEn(false, FileSizeInUnits(node.Unit->FullPath, 0));
  } else if (text.empty()) {
    text = node.Caption;
  }
  tag.Open = open + text;
  return tag;
}

std::optional<std::string> NodeUrl(const TPageRef& page, const TNodeRef& node) {
  if (!page.Unit) {
    // No value differs from an empty address, which LinkAddress can give for the page's own folder
    // or a root without a web address.
    if (node.Kind != TNodeKind::Unit) return std::nullopt;
    // The plain native path, not the file address that LinkAddress would give.
    return files::ToNative(node.Unit->FullPath);
  }
  return LinkAddress(page, node);
}

std::string FullUrl(const TPageRef& page, const TNodeRef& node) {
  std::string url;
  switch (node.Kind) {
    case TNodeKind::Unit: {
      const TUnit& file = *node.Unit;
      // page.Project is used here even when page.Unit is null. An unknown root leaves its part of
      // the address empty.
      const TProjectRoot* root = page.Project->GetRoot(file.RootIndex);
      url = AppendSlash(root ? root->RootURL : "") + AppendSlash(file.Folder) +
            AppendSlash(file.SubFolder) + file.Name;
      break;
    }
    case TNodeKind::Dir:
      url = AppendSlash(node.Root->RootURL) + node.Dir->Name;
      break;
    case TNodeKind::Root:
      url = node.Root->RootURL;
      break;
    case TNodeKind::SubDir:
      url = AppendSlash(node.Root->RootURL) + AppendSlash(node.Dir->Name) + node.Caption;
      break;
  }
  // Done last over the whole address, so a subfolder "a\b" comes out as "a/b" in whichever part it
  // stands.
  return Slashed(url);
}

std::string EmptyAddressNote(const TNodeRef& node) {
  // Does not test the address itself; it expects one that has already come out empty.
  if (node.Kind == TNodeKind::Root)
    return "У корня \""_w + node.Root->RootAlias + "\" нет веб-адреса: вставлять нечего"_w;
  return "Это папка самой страницы, её относительный адрес пуст: вставлять нечего"_w;
}

std::string PictureTag(const TPageRef& page, const TUnit& file, int width, int height) {
  std::string size;
  // Both sizes are written or neither: 120 by 0 gives no size attributes.
  if (width != 0 && height != 0)
    size = " WIDTH=" + Quoted(std::to_string(width)) + " HEIGHT=" + Quoted(std::to_string(height));
  return "<IMG SRC=" + Quoted(FileAddress(page, file)) + " ALT=" + Quoted(file.Name) + size + ">";
}

std::string StyleSheetTag(const TPageRef& page, const TUnit& file) {
  return "<LINK REL=" + Quoted("Stylesheet") + " HREF=" + Quoted(FileAddress(page, file)) +
         " TYPE=" + Quoted("text/css") + ">";
}
