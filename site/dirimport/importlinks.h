#pragma once
// The links of imported pages follow the names the import gave the files and folders they lead
// to (lower case). A link is read as the site's own server would on Windows: relative to the
// page's folder, or with a leading "/" or "\" from the folder imported; "/" and "\" both
// separate names, which match the names on disk as the file system matches them (letter case
// ignored through Unicode case folding, an exact name first). A link with a scheme ("http:",
// "mailto:", a drive), to another host ("//host") or to nothing imported stays as it is, and
// so do its query and fragment and the separators it uses.
#include <map>
#include <string>
#include <string_view>

class TImportRenames {
 public:
  // base: the folder imported, in the Windows form.
  explicit TImportRenames(std::string base);

  // The entry named diskName in sourceFolder was imported as newName.
  void Add(const std::string& sourceFolder, const std::string& diskName,
           const std::string& newName);

  // The link of a page found in pageFolder after the renames.
  std::string Relinked(std::string_view link, const std::string& pageFolder) const;
  // The page's text with the links of its tags' link attributes (href, src and the like)
  // relinked; the rest of the text as it is.
  std::string RelinkedPage(const std::string& text, const std::string& pageFolder) const;

 private:
  struct TEntry {
    std::string Path;  // on disk
    std::string NewName;
  };
  const TEntry* Find(const std::string& folder, const std::string& name) const;

  std::string base_;
  std::map<std::string, TEntry> exact_;   // by the path on disk
  std::map<std::string, TEntry> folded_;  // by the case-folded path; the first one added
};

// Relinks the page file at path (found in pageFolder) in its own code page; false when it
// changed and could not be written.
bool RelinkPageFile(const std::string& path, const std::string& pageFolder,
                    const TImportRenames& renames);
