#pragma once
// Addresses and tags that the insert commands put into a page for a project tree node: relative
// to the page's place in the project, or absolute for a page outside it.
#include <optional>
#include <string>

#include "shell/projtree.h"

class TDir;
class TProject;
class TProjectRoot;
class TUnit;

// A project tree node as the insert commands see it.
struct TNodeRef {
  TNodeKind Kind = TNodeKind::Root;
  const TProjectRoot* Root = nullptr;  // the root the node lies in
  const TDir* Dir = nullptr;           // a folder's own folder, a subfolder's parent folder
  std::string Caption;                 // the node's caption
  const TUnit* Unit = nullptr;         // a file's
};

// The page: the open project and the page's own file in it, nullptr for a page outside it.
struct TPageRef {
  const TProject* Project = nullptr;
  const TUnit* Unit = nullptr;
};

// A native path as a "file:///" address.
std::string FileUrl(const std::string& winPath);

// The address of the "&Link" command.
std::string LinkAddress(const TPageRef& page, const TNodeRef& node);
// The link's opening and closing tag; the selection becomes the link text when WithSelection.
struct TLinkTag {
  std::string Open;
  std::string Close = "</A>";
  bool WithSelection = false;
};
TLinkTag LinkTag(const TPageRef& page, const TNodeRef& node, const std::string& selection);
// The "&URL" command's address; nothing for a node it does not handle.
std::optional<std::string> NodeUrl(const TPageRef& page, const TNodeRef& node);
// The "&Full URL" command's web address.
std::string FullUrl(const TPageRef& page, const TNodeRef& node);
// Why a node's address came out empty (a root without a web address, the page's own folder),
// for the status line.
std::string EmptyAddressNote(const TNodeRef& node);
// The picture tag of a file, with its size when both are known (non-zero).
std::string PictureTag(const TPageRef& page, const TUnit& file, int width, int height);
std::string StyleSheetTag(const TPageRef& page, const TUnit& file);
