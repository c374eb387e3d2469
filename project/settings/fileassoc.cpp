/*
 * Registers the program with a Linux desktop as a handler for the file types flagged in the table.
 * WriteAssociations writes a desktop entry naming the program and its MIME types, then merges the
 * same types into the user's mimeapps.list. Types flagged Open go to the default applications,
 * those flagged Menu to the added associations. The merge works on text alone and keeps other
 * programs' entries, and WriteNative leaves a file untouched when its content would not change.
 */
#include "project/settings/fileassoc.h"

#include <QDir>
#include <QString>
#include <algorithm>
#include <set>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "project/settings/filesopt.h"
#include "project/text/textroutines.h"

namespace fileassoc {

namespace {

constexpr const char* kDefaultSection = "[Default Applications]";
constexpr const char* kAddedSection = "[Added Associations]";

std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
  QString base = qEnvironmentVariable(variable);
  // A variable that is set but empty is treated like one that is not set.
  if (base.isEmpty()) base = QDir::homePath() + "/" + fallbackBelowHome;
  return base.toStdString();
}

// MIME types (UTF-8) of the extensions with the flag on; an extension without one is skipped.
std::set<std::string> FlaggedMimes(const TFilesOpt& table, bool TFileExtOpt::*flag) {
  std::set<std::string> mimes;
  for (const TFileKind& kind : table.Kinds)
    for (const TFileExtOpt& e : kind.Exts)
      if (e.*flag && !e.Mime.empty()) mimes.insert(std::string(e.Mime));
  return mimes;
}

// One argument of a desktop entry's Exec key, quoted and escaped for the key's value.
std::string ExecArgument(const std::string& arg) {
  std::string quoted = "\"";
  for (char c : arg) {
    // First pass: a backslash protects the characters special inside quotes, and "%" is doubled
    // because a single one starts a field code such as %F.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  std::string value;  // string-value escaping of the whole key
  for (char c : quoted) {
    // Second pass: the key's value is unescaped once before the quoting is read, so each backslash
    // is doubled. A "$" in the path thus becomes "\$" in the first pass and "\\$" here.
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

std::string ProgramPath() { return files::ToNative(files::ProgramDir() + "bpx4"); }

std::string DesktopEntry(const TFilesOpt& table) {
  std::set<std::string> mimes = FlaggedMimes(table, &TFileExtOpt::Open);
  // Both flags feed one set, so a type flagged Open and Menu is listed once.
  mimes.merge(FlaggedMimes(table, &TFileExtOpt::Menu));
  std::string mimeList;
  for (const std::string& m : mimes) mimeList += m + ";";
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Brindlepress BPX4\n"
         "Comment=HTML editor and web-site project manager\n"
         "Exec=" + ExecArgument(ProgramPath()) + " %F\n"
         "Terminal=false\n"
         "Categories=Development;WebDevelopment;\n"
         "MimeType=" + mimeList + "\n";
}

struct Section {
  const char* header;
  // UpdateMimeApps erases each type whose line it meets, so what is left after the pass are the
  // types that still need a line.
  std::set<std::string> wanted;  // MIME types that list this program
};

}  // namespace

const char* DesktopId() { return "brindlepress-bpx4.desktop"; }

std::string DesktopEntryPath() {
  return XdgFolder("XDG_DATA_HOME", ".local/share") + "/applications/" + DesktopId();
}

std::string MimeAppsPath() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/mimeapps.list"; }

std::string UpdateMimeApps(const std::string& text, const TFilesOpt& table) {
  std::vector<Section> sections = {{kDefaultSection, FlaggedMimes(table, &TFileExtOpt::Open)},
                                   {kAddedSection, FlaggedMimes(table, &TFileExtOpt::Menu)}};
  std::vector<std::string> lines = SplitToList(text, "\n");
  // A closing line break yields an empty last item; without this, each update would add a blank
  // line at the end of the file.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();

  std::vector<std::string> out;
  Section* current = nullptr;
  std::vector<std::size_t> sectionEnd(sections.size(), std::string::npos);  // last line index
  auto keep = [&](const std::string& line) {
    out.push_back(line);
    // Blank lines do not move the end, so new entries land before the gap that separates two
    // sections. The header counts, which gives an empty section a valid end too.
    if (current && !line.empty()) sectionEnd[current - sections.data()] = out.size() - 1;
  };
  for (const std::string& line : lines) {
    if (line.starts_with("[")) {
      // Any other header ends the current section, so the lines below it pass through unchanged.
      current = nullptr;
      for (Section& s : sections)
        if (line == s.header) current = &s;
      keep(line);
      continue;
    }
    std::size_t eq = line.find('=');
    if (!current || eq == std::string::npos) {
      keep(line);
      continue;
    }
    const std::string mime(TrimBlanks(line.substr(0, eq)));
    std::vector<std::string> ids = SplitToList(line.substr(eq + 1), ";");
    // Both erasures must run, whatever the other finds: one takes this program out of the list,
    // the other marks the type as dealt with.
    bool listed = std::erase(ids, DesktopId()) > 0;
    bool wanted = current->wanted.erase(mime) > 0;
    if (!listed && !wanted) {
      keep(line);  // another program's entry
      continue;
    }
    std::erase(ids, "");
    // This program goes to the front even if it was listed further back: "a.desktop;" becomes its
    // own id followed by "a.desktop;".
    if (wanted) ids.insert(ids.begin(), DesktopId());
    // This program was the only one listed and the type is no longer wanted, so the whole line
    // goes.
    if (ids.empty()) continue;
    std::string value;
    for (const std::string& id : ids) value += id + ";";
    keep(line.substr(0, eq + 1) + value);
  }
  // Types not listed yet go to the end of their section (a new one when missing).
  for (std::size_t i = 0; i < sections.size(); ++i) {
    std::vector<std::string> added;
    for (const std::string& mime : sections[i].wanted) added.push_back(mime + "=" + DesktopId() + ";");
    if (added.empty()) continue;
    // The section was never met, so it is appended whole; nothing before it moves and the recorded
    // ends stay valid.
    if (sectionEnd[i] == std::string::npos) {
      if (!out.empty() && !out.back().empty()) out.push_back("");
      out.push_back(sections[i].header);
      out.insert(out.end(), added.begin(), added.end());
      continue;
    }
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(sectionEnd[i]) + 1, added.begin(),
               added.end());
    // The insertion pushes later sections down: with two lines added after index 4, an end at 9
    // becomes 11.
    for (std::size_t j = 0; j < sections.size(); ++j)
      if (sectionEnd[j] != std::string::npos && sectionEnd[j] > sectionEnd[i])
        sectionEnd[j] += added.size();
  }
  std::string result;
  for (const std::string& line : out) result += line + "\n";
  return result;
}

bool WriteNative(const std::string& nativePath, const std::string& bytes) {
  const std::string path = files::FromNative(nativePath);
  std::string held;
  // The size is compared first, so the file is read only when it could be equal.
  if (FileSizeOf(path) == static_cast<long long>(bytes.size()) && ReadFileBytes(path, held) &&
      held == bytes)
    return true;
  return ForceDirectories(ExtractFilePath(path)) &&
         WriteFileBytes(path, bytes, FileReaders::OwnAsBefore);
}

bool WriteAssociations(const TFilesOpt& table) {
  std::string mimeApps;
  ReadFileBytes(files::FromNative(MimeAppsPath()), mimeApps);  // none yet: empty
  // The desktop entry comes first; if it fails, mimeapps.list is not written and gains no
  // reference to a missing entry.
  return WriteNative(DesktopEntryPath(), DesktopEntry(table)) &&
         WriteNative(MimeAppsPath(), UpdateMimeApps(mimeApps, table));
}

}  // namespace fileassoc
