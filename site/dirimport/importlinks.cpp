/*
 * Rewrites the links of imported pages so that they follow files and folders whose names changed.
 * Add records each source path with its new name, and a link is then walked part by part through
 * the source tree, each known part being replaced. A page is parsed for its link attributes, only
 * the changed values are spliced into its text, and the file is written only if something differs.
 * All renames must be added before the first page is relinked.
 */
#include "site/dirimport/importlinks.h"

#include <QUrl>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/html/htmlparser.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"

namespace {

// Attributes whose value is a link to a file.
bool IsLinkAttribute(const std::string& name) {
  for (const char* attribute : {"HREF", "SRC", "BACKGROUND", "ACTION", "LOWSRC", "DYNSRC",
                                "LONGDESC", "DATA", "POSTER", "CITE"})
    if (wintext::SameText(name, attribute)) return true;
  return false;
}

std::string Folded(const std::string& path) {
  return wintext::FromQt(wintext::ToQt(path).toCaseFolded());
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A link that names no file of the site: with a scheme or a drive before its first separator,
// to another host, or a fragment or query alone.
bool LeadsElsewhere(std::string_view link) {
  const size_t colon = link.find(':');
  const size_t separator = link.find_first_of("/\\?#");
  // "mailto:x" has no separator, so npos counts as later than the colon. In "a/b:c" the separator
  // comes first and the link stays a path.
  if (colon != std::string_view::npos && colon < separator) return true;
  return link.size() >= 2 && IsSeparator(link[0]) && IsSeparator(link[1]);
}

// A name of a link as the disk has it: "%" escapes of UTF-8 decoded.
std::string DiskName(std::string_view part) {
  if (part.find('%') == std::string_view::npos) return std::string(part);
  return wintext::FromQt(
      QUrl::fromPercentEncoding(QByteArray(part.data(), qsizetype(part.size()))));
}

// The new name as the link writes it: escaped where the link's own name was.
std::string LinkName(std::string_view part, const std::string& name) {
  // Goes with DiskName: "My%20Pic.GIF" is looked up as "My Pic.GIF", and its new name "my pic.gif"
  // is written "my%20pic.gif".
  if (part.find('%') == std::string_view::npos) return name;
  return QUrl::toPercentEncoding(wintext::ToQt(name), "!$&'()*+,;=:@~").toStdString();
}

}  // namespace

TImportRenames::TImportRenames(std::string base) : base_(ExcludeTrailingBackslash(base)) {}

void TImportRenames::Add(const std::string& sourceFolder, const std::string& diskName,
                         const std::string& newName) {
  const std::string path = AppendBackslash(ExcludeTrailingBackslash(sourceFolder)) + diskName;
  TEntry entry{path, newName};
  // try_emplace keeps the first entry, so of "A.txt" and "a.txt" the folded map holds the one
  // added first. The exact map holds both.
  folded_.try_emplace(Folded(path), entry);
  exact_.try_emplace(path, std::move(entry));
}

const TImportRenames::TEntry* TImportRenames::Find(const std::string& folder,
                                                   const std::string& name) const {
  const std::string path = AppendBackslash(folder) + name;
  // The exact spelling goes first, so names differing only in letter case each find their own
  // entry.
  if (const auto found = exact_.find(path); found != exact_.end()) return &found->second;
  const auto found = folded_.find(Folded(path));
  return found == folded_.end() ? nullptr : &found->second;
}

std::string TImportRenames::Relinked(std::string_view link, const std::string& pageFolder) const {
  if (link.empty() || LeadsElsewhere(link)) return std::string(link);
  const size_t pathEnd = std::min(link.find_first_of("?#"), link.size());
  // From page folder "C:\site\Docs" with base "C:\site", "../Img/A.GIF#x" goes up to "C:\site",
  // finds "Img" and then "A.GIF", and becomes "../img/a.gif#x". A link with a leading separator
  // starts at the base.
  std::string folder = IsSeparator(link[0]) ? base_ : ExcludeTrailingBackslash(pageFolder);
  std::string out;
  size_t at = 0;
  while (at < pathEnd) {
    const size_t end = std::min(link.find_first_of("/\\", at), pathEnd);
    const std::string_view part = link.substr(at, end - at);
    if (part == "..") {
      folder = ExcludeTrailingBackslash(ExtractFilePath(folder));
    } else if (!part.empty() && part != ".") {
      const TEntry* entry = Find(folder, DiskName(part));
      // The position still points at this part, so the rest of the link is appended as it was.
      if (!entry) break;  // nothing imported lies below
      out += LinkName(part, entry->NewName);
      // Continues with the path as recorded, so the next part can match exactly even if the link
      // spelled this folder differently.
      folder = entry->Path;
      at = end;
      if (at < pathEnd) out += link[at++];
      continue;
    }
    out += part;
    at = end;
    if (at < pathEnd) out += link[at++];
  }
  out += link.substr(at);
  return out;
}

std::string TImportRenames::RelinkedPage(const std::string& text,
                                         const std::string& pageFolder) const {
  THTMLParser parser;
  parser.SetBuffer(text);
  parser.ParseMarkup();  // pieces of pages (includes) hold links too
  const char* buffer = parser.Buffer().data();
  std::string out;
  size_t copied = 0;
  for (const THTMLItem& item : parser.Items()) {
    if (item.Kind != THTMLItemKind::Tag) continue;
    for (const THTMLParam& param : item.Tag().Params) {
      if (param.Value.Length <= 0 || !IsLinkAttribute(param.GetName())) continue;
      const std::string value = param.GetValue();
      const std::string relinked = Relinked(value, pageFolder);
      if (relinked == value) continue;
      // The offset is measured in the parser's buffer but used on the text, so both must hold the
      // same characters. The values must also come in text order, or start would fall before
      // copied.
      const auto start = static_cast<size_t>(param.Value.Ptr - buffer);
      out.append(text, copied, start - copied);
      out += relinked;
      copied = start + value.size();
    }
  }
  // Each replacement moves copied past a non-empty value, so zero means that nothing changed.
  if (copied == 0) return text;
  out.append(text, copied, std::string::npos);
  return out;
}

bool RelinkPageFile(const std::string& path, const std::string& pageFolder,
                    const TImportRenames& renames) {
  std::string bytes;
  // False is kept for a changed page that could not be encoded or written; an unreadable or
  // unchanged file gives true and is left alone.
  if (!ReadFileBytes(path, bytes)) return true;
  const std::string text = TextOfFileBytes(bytes);
  const std::string relinked = renames.RelinkedPage(text, pageFolder);
  if (relinked == text) return true;
  std::string written;
  // The original bytes serve as the model for encoding the new text, and nothing is written when
  // that fails.
  return PageBytesLike(bytes, relinked, written) && WriteFileBytes(path, written);
}
