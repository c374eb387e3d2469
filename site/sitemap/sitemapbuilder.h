#pragma once
// The site map of the project as text: an HTML list of links for people, with titles and
// descriptions read from the pages, or an XML site map for search engines.
#include <stdexcept>
#include <string>

class TProject;
class TUnit;

struct TSiteMapOptions {
  bool Xml = false;
  bool UseTitles = true;
  bool OnlyHtml = true;
  bool Descriptions = false;
  bool CurrentRootOnly = true;
  bool FullPaths = false;
  bool XmlHeader = false;
  bool LastMod = false;
};

// A page of the map that cannot be read.
class ESiteMapRead : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// By the files' folder paths, ignoring case.
int CompareUnitPaths(const TUnit& a, const TUnit& b);
// The lines of the map for a page (links are relative to it), each ending with CR LF. Only files
// allowed to upload are listed; lastmod is each file's last change on disk.
std::string BuildSiteMap(const TProject& project, const TUnit& page, const TSiteMapOptions& options);
// The address as a site map's loc, in ASCII whatever the page's code page: the root address's
// host in its IDNA form and its letters beyond ASCII percent-encoded as UTF-8, the path's bytes
// percent-encoded but for letters, digits and "-._~/"; then escaped for XML.
std::string SiteMapLoc(const std::string& rootUrl, const std::string& path);
