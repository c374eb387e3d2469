/*
 * Writes run-with lists to the settings store and builds a browser list from desktop entries.
 * Saving puts numbered values and a count under the key that ListKey makes from the suffix.
 * Detection gathers the entry files of the applications folders, moves the default browser to the
 * front, filters by the values ReadGroup returns and turns each Exec line into a program path. It
 * only returns the rows; storing them takes a separate call.
 */
#include "site/options/runwithlists.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <map>

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "project/settings/windowopt.h"

namespace {

std::string ListKey(const std::string& suffix) {
  return std::string(kUserKey) + "\\RunWith" + suffix;
}

// The keys of one group of a desktop-style key file.
std::map<QString, QString> ReadGroup(const QString& fileName, const QString& group) {
  std::map<QString, QString> values;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return values;
  bool inEntry = false;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith('[')) {
      // Each header switches reading on or off, so the keys of another group, such as "[Desktop
      // Action x]", are not taken.
      inEntry = line == "[" + group + "]";
    } else if (inEntry && line.contains('=')) {
      // Only the first equals sign splits the line: "Exec=run --a=b" gives the value "run --a=b".
      // A translated key such as "Name[de]" stays apart from "Name", and of a repeated key the
      // first value wins.
      const qsizetype at = line.indexOf('=');
      values.emplace(line.left(at).trimmed(), line.mid(at + 1).trimmed());
    }
  }
  return values;
}

// The program of an Exec line: its first word without quotes, found on PATH when bare.
QString ProgramOfExec(const QString& exec) {
  QString program = exec.section(' ', 0, 0, QString::SectionSkipEmpty);
  // For "/opt/my app/run" %u with its quotes, the first word is cut at the space inside the path;
  // the leading quote then selects the whole text between the quotes, /opt/my app/run.
  if (program.startsWith('"')) program = exec.section('"', 1, 1);
  if (program.isEmpty() || program.contains('/')) return program;
  return QStandardPaths::findExecutable(program);
}

// The applications folders, most important first: the user's data folder, then XDG_DATA_DIRS.
QStringList ApplicationFolders() {
  QStringList folders;
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << dir + "/applications";
  return folders;
}

// The desktop id of the default handler of http addresses, from the user's mimeapps.list.
QString DefaultBrowserId() {
  const QString file =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list";
  return ReadGroup(file, "Default Applications")["x-scheme-handler/http"].section(
      ';', 0, 0, QString::SectionSkipEmpty);
}

}  // namespace

bool SaveRunWithList(const std::string& suffix, const std::vector<TRunWithEntry>& rows) {
  try {
    TRegistry registry;
    if (!registry.OpenKey(ListKey(suffix), true)) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string n = std::to_string(i);
      registry.WriteString("App_" + n, rows[i].Path);
      registry.WriteString("AppName_" + n, rows[i].Title);
      registry.WriteString("AppDir_" + n, rows[i].Folder);
      registry.WriteString("AppParam_" + n, rows[i].Params);
    }
    // Values of a longer earlier list stay in the key, but ReadRunWithList stops at this count: 3
    // rows saved over 5 leave App_3 and App_4 unread.
    registry.WriteInteger("AppCount", static_cast<int>(rows.size()));
    return true;
  } catch (const ERegistryError&) {
    return false;
  }
}

void DeleteRunWithList(const std::string& suffix) { TRegistry().DeleteKey(ListKey(suffix)); }

std::vector<TRunWithEntry> DetectBrowsers() {
  // Desktop ids in folder order: an id found in an earlier folder hides the later ones.
  std::map<QString, QString> entries;
  for (const QString& folder : ApplicationFolders())
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.desktop"}, QDir::Files, QDir::Name))
      entries.emplace(file.fileName(), file.absoluteFilePath());
  std::vector<std::pair<QString, QString>> ordered(entries.begin(), entries.end());
  const QString preferred = DefaultBrowserId();
  // The partition is stable, so the other entries stay sorted by id as the map gave them; an empty
  // preferred id matches nothing.
  std::stable_partition(ordered.begin(), ordered.end(),
                        [&](const auto& entry) { return entry.first == preferred; });

  std::vector<TRunWithEntry> rows;
  for (const auto& [id, fileName] : ordered) {
    std::map<QString, QString> entry = ReadGroup(fileName, "Desktop Entry");
    // Hidden is tested only now, after the ids were merged, so a hidden entry in the user's folder
    // also removes the system entry with the same id.
    if (!entry["Categories"].split(';').contains("WebBrowser") || entry["Type"] == "Link" ||
        entry["Hidden"] == "true")
      continue;
    const QString program = ProgramOfExec(entry["Exec"]);
    if (entry["Name"].isEmpty() || program.isEmpty()) continue;
    TRunWithEntry row;
    row.Title = wintext::FromQt(entry["Name"]);
    row.Path = files::FromNative(program.toStdString());
    row.Folder = ExtractFilePath(row.Path);
    const bool known = std::ranges::any_of(
        rows, [&](const TRunWithEntry& other) { return wintext::SameText(other.Path, row.Path); });
    if (!known) rows.push_back(row);
  }
  return rows;
}
