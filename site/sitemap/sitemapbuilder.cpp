#include "site/sitemap/sitemapbuilder.h"

#include <QUrl>
#include <algorithm>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/html/htmlparser.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"

namespace {

constexpr int kHtmlType = 0;

std::string Slashed(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// Folder and subfolder with "/", then the name.
std::string PathInRoot(const TUnit& unit) {
  std::string path;
  if (!unit.Folder.empty()) path += unit.Folder + "/";
  if (!unit.SubFolder.empty()) path += Slashed(unit.SubFolder) + "/";
  return path + unit.Name;
}

// "../" for every folder level of the page below its root.
std::string UpToRoot(const TUnit& page) {
  std::string up;
  if (!page.Folder.empty()) up += "../";
  if (!page.SubFolder.empty())
    for (char c : Slashed(page.SubFolder) + "/")
      if (c == '/') up += "../";
  return up;
}

std::string EscapeXml(const std::string& text, bool quotes) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += quotes ? "&quot;" : "\"";
        break;
      case '\'':
        out += quotes ? "&apos;" : "'";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Bytes beyond ASCII, blanks and controls as %XX; with escapeAll, every byte but letters, digits
// and "-._~/" too (a path of the disk's own names, where "%" or "?" is a letter of the name).
std::string PercentEncode(std::string_view bytes, bool escapeAll) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    const bool keep = escapeAll ? std::isalnum(c) || std::string_view("-._~/").find(c) !=
                                                         std::string_view::npos
                                : c > ' ' && c < 0x7F;
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The address in ASCII, as a site map must give it: the host of a root address such as
// "http://сайт.рф/" in its IDNA form, the rest's letters beyond ASCII percent-encoded as UTF-8.
std::string AsciiAddress(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return PercentEncode(url, false);
  const std::size_t hostStart = scheme + 3;
  const std::size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
  std::string_view authority = url.substr(hostStart, hostEnd - hostStart);
  const std::size_t at = authority.rfind('@');
  const std::size_t nameStart = at == std::string_view::npos ? 0 : at + 1;
  const std::size_t port = authority.find(':', nameStart);
  const std::string_view name = authority.substr(nameStart, port - nameStart);
  const QByteArray ace = QUrl::toAce(wintext::ToQt(name));
  const std::string host = ace.isEmpty() ? PercentEncode(name, false) : ace.toStdString();
  return PercentEncode(url.substr(0, hostStart + nameStart), false) + host +
         PercentEncode(authority.substr(std::min(port, authority.size())), false) +
         PercentEncode(url.substr(hostEnd), false);
}

// The file's own last change on disk; the project's date when the file cannot be read.
TDateTime LastChange(const TUnit& unit) {
  TDateTime onDisk = 0;
  return FileAgeOf(unit.FullPath, onDisk) ? onDisk : unit.DateModified;
}

struct TPageInfo {
  std::string Title;
  std::string Description;
};

// The page's title and META description, as far as they are wanted.
TPageInfo ReadPageInfo(const TUnit& unit, bool titles, bool descriptions) {
  TPageInfo info{unit.Name, ""};
  std::string bytes;
  if (!ReadFileBytes(unit.FullPath, bytes)) throw ESiteMapRead(unit.FullPath);
  THTMLParser parser;
  parser.SetBuffer(TextOfFileBytes(bytes));
  parser.Parse();
  const auto items = parser.Items();
  for (int i = 0; i < items.size(); ++i) {
    const THTMLItem item = items[i];
    if (item.Kind != THTMLItemKind::Tag) continue;
    const THTMLTag tag = item.Tag();
    const std::string name = tag.GetName();
    if (titles && wintext::SameText(name, "TITLE") && i + 1 < items.size() &&
        items[i + 1].Kind == THTMLItemKind::Text) {
      info.Title = items[i + 1].GetText();
    } else if (descriptions && wintext::SameText(name, "META")) {
      for (size_t p = 0; p + 1 < tag.Params.size(); ++p)
        if (wintext::SameText(tag.Params[p].GetName(), "NAME") &&
            wintext::SameText(tag.Params[p].GetValue(), "DESCRIPTION") &&
            wintext::SameText(tag.Params[p + 1].GetName(), "CONTENT"))
          info.Description = tag.Params[p + 1].GetValue();
    }
  }
  return info;
}

class TSiteMapWriter {
 public:
  TSiteMapWriter(const TProject& project, const TUnit& page, const TSiteMapOptions& options)
      : project_(project), page_(page), options_(options) {}

  std::string Build() {
    if (options_.Xml) {
      if (options_.XmlHeader) Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
      Line("<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">");
    }
    for (const auto& root : project_.Roots)
      if (!options_.CurrentRootOnly || root->RootID == page_.RootIndex) Root(*root);
    if (options_.Xml) Line("</urlset>");
    return text_;
  }

 private:
  void Line(const std::string& line) { text_ += line + "\r\n"; }
  static std::string Tags(const std::string& text) { return ApplyTagCaseOption(text); }

  void Root(const TProjectRoot& root) {
    const std::string list = options_.Descriptions ? "DL" : "UL";
    if (!options_.Xml) {
      Line(Tags("<H3>") + EscapeXml(root.RootAlias, false) + Tags("</H3>"));
      Line(Tags("<" + list + ">"));
    }
    std::vector<const TUnit*> units;
    for (const auto& unit : root.Units) units.push_back(unit.get());
    std::stable_sort(units.begin(), units.end(),
                     [](const TUnit* a, const TUnit* b) { return CompareUnitPaths(*a, *b) < 0; });
    for (const TUnit* unit : units) {
      if (!unit->Upload) continue;  // not published: no address to link to
      if (options_.OnlyHtml && unit->UnitType.TypeId != kHtmlType) continue;
      if (options_.Xml)
        XmlEntry(root, *unit);
      else
        HtmlEntry(root, *unit);
    }
    if (!options_.Xml) Line(Tags("</" + list + ">"));
  }

  std::string HtmlLink(const TProjectRoot& root, const TUnit& unit) const {
    if (options_.FullPaths) return AppendSlash(root.RootURL) + PathInRoot(unit);
    if (unit.RootIndex == page_.RootIndex) return UpToRoot(page_) + PathInRoot(unit);
    std::string folder;
    project_.RelativeUnitPath(&unit, &page_, folder);
    return folder + unit.Name;
  }

  void HtmlEntry(const TProjectRoot& root, const TUnit& unit) {
    TPageInfo info{unit.Name, ""};
    if (unit.UnitType.TypeId == kHtmlType && (options_.UseTitles || options_.Descriptions))
      info = ReadPageInfo(unit, options_.UseTitles, options_.Descriptions);
    const std::string href = EscapeXml(HtmlLink(root, unit), true);
    if (options_.Descriptions) {
      Line(Tags(" <DT><A href=\"" + href + "\">") + info.Title + Tags("</A></DT>"));
      Line(Tags("  <DD>") + info.Description + Tags("</DD>"));
    } else {
      Line(Tags(" <LI><A href=\"" + href + "\">") + info.Title + Tags("</A></LI>"));
    }
  }

  void XmlEntry(const TProjectRoot& root, const TUnit& unit) {
    Line("<url>");
    Line(" <loc>" + SiteMapLoc(root.RootURL, PathInRoot(unit)) + "</loc>");
    if (options_.LastMod)
      Line(" <lastmod>" + FormatDateStamp("-", LastChange(unit)) + "</lastmod>");
    Line("</url>");
  }

  const TProject& project_;
  const TUnit& page_;
  const TSiteMapOptions& options_;
  std::string text_;
};

}  // namespace

int CompareUnitPaths(const TUnit& a, const TUnit& b) {
  return wintext::CompareText(a.GetDirPath(), b.GetDirPath());
}

std::string SiteMapLoc(const std::string& rootUrl, const std::string& path) {
  return EscapeXml(AsciiAddress(AppendSlash(rootUrl)) + PercentEncode(path, true), false);
}

std::string BuildSiteMap(const TProject& project, const TUnit& page,
                         const TSiteMapOptions& options) {
  return TSiteMapWriter(project, page, options).Build();
}
