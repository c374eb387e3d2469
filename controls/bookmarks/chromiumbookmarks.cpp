/*
 * Finds the bookmark files of Chromium browsers by probing folders on disk, and turns the JSON
 * text of one into nested entries. Parsing builds no tree of its own: AddNode walks the JSON
 * recursively and reports a folder to TBookmarkLevels as an Open and Close pair with its children
 * in between. Text that cannot be used is refused before the levels are created, so the caller's
 * vector is then untouched.
 */
#include "controls/bookmarks/chromiumbookmarks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "controls/bookmarks/bookmarklevels.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace bookmarks {

namespace {

std::string Utf8Of(const QJsonValue& value) { return wintext::FromQt(value.toString()); }

// The node's entries into the levels; folders nest through them.
void AddNode(const QJsonObject& node, TBookmarkLevels& levels) {
  const QString type = node.value("type").toString();
  if (type == "url") {
    levels.Add(TBookmarkEntry::MakeLink(Utf8Of(node.value("name")), Utf8Of(node.value("url"))));
  } else if (type == "folder") {
    levels.Open(TBookmarkEntry::MakeFolder(Utf8Of(node.value("name"))));
    for (const QJsonValue child : node.value("children").toArray())
      AddNode(child.toObject(), levels);
    levels.Close();
  }
}

void AddProfilesOf(const std::string& base, const std::string& browser,
                   std::vector<TChromiumProfile>& found) {
  if (!FileExists(base + "Local State")) return;
  for (const TSearchRec& entry : ListDirectory(base)) {
    const std::string file = base + entry.Name + "\\Bookmarks";
    if (entry.Directory && FileExists(file)) found.push_back({browser, entry.Name, file});
  }
}

}  // namespace

std::vector<TChromiumProfile> ChromiumProfiles(const std::string& configFolder) {
  std::vector<TChromiumProfile> found;
  const std::string config = IncludeTrailingBackslash(configFolder);
  for (const TSearchRec& first : ListDirectory(config)) {
    if (!first.Directory) continue;
    const std::string folder = config + first.Name + "\\";
    // The data folder may be first.Name itself or a folder below it, so both depths are tried. In
    // the second case the browser name has two parts, as in "BraveSoftware/Brave-Browser".
    AddProfilesOf(folder, first.Name, found);
    for (const TSearchRec& second : ListDirectory(folder))
      if (second.Directory)
        AddProfilesOf(folder + second.Name + "\\", first.Name + "/" + second.Name, found);
  }
  return found;
}

bool ParseChromiumBookmarks(const std::string& json, std::vector<TBookmarkEntry>& entries,
                            std::string& reason) {
  QJsonParseError error;
  // fromRawData wraps the caller's bytes without copying them, which is enough because parsing
  // ends within this statement.
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), qsizetype(json.size())), &error);
  const QJsonObject roots = document.object().value("roots").toObject();
  // After a parse error the document is null and roots is empty; valid JSON without a "roots"
  // object is refused by the same test.
  if (error.error != QJsonParseError::NoError || roots.isEmpty()) {
    reason = "файл повреждён"_w;
    return false;
  }
  TBookmarkLevels levels(entries);
  for (const char* name : {"bookmark_bar", "other", "synced"}) {
    const QJsonObject root = roots.value(name).toObject();
    // A root without children is skipped, so no empty folder appears at the top.
    if (!root.value("children").toArray().isEmpty()) AddNode(root, levels);
  }
  return true;
}

}  // namespace bookmarks
