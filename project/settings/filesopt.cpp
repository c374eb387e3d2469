/*
 * Turns the file-type table into text with ";" and "+" between the fields and back, and answers
 * lookups by scanning the kinds in order. A kind's position in Kinds is the id that the lookups
 * take and return, so the order of the lines is part of the data. Loading parses into a separate
 * table before appending, while saving also hands the table to the desktop associations when the
 * program has flagged a change.
 */
#include "project/settings/filesopt.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/text/storedform.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/fileassoc.h"
#include "project/text/textroutines.h"

namespace {

// Trailing fields may be missing and then keep their defaults: "htm+1" gives Ext "htm" with
// Default on, Open and Menu off and Mime empty.
TFileExtOpt ParseExtension(std::string_view entry) {
  std::vector<std::string> parts = SplitToList(entry, "+");
  TFileExtOpt ext;
  ext.Ext = parts[0];
  if (parts.size() > 1) ext.Default = parts[1] == "1";
  if (parts.size() > 2) ext.Open = parts[2] == "1";
  if (parts.size() > 3) ext.Menu = parts[3] == "1";
  if (parts.size() > 4) ext.Mime = parts[4];
  return ext;
}

TFileKind ParseKind(std::string_view line) {
  std::vector<std::string> pieces = SplitToList(line, ";");
  TFileKind kind{pieces[0], {}};
  for (std::size_t i = 1; i < pieces.size(); ++i)
    if (!pieces[i].empty()) kind.Exts.push_back(ParseExtension(pieces[i]));
  return kind;
}

const char* Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

void TFilesOpt::SetText(std::string_view text) {
  Kinds.clear();
  std::vector<std::string> lines = SplitToList(text, "\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // after the last line end
  for (std::string& line : lines) {
    // Text ends lines with CR LF but the split is at LF, so a CR left here would become part of
    // the last extension's Mime.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Kinds.push_back(ParseKind(line));
  }
}

bool TFilesOpt::Load(std::string_view fileName) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  TFilesOpt read;
  read.SetText(storedform::Text(bytes));  // a stored Windows-1251 text
  // The limit counts this file's kinds alone; those already in Kinds are neither counted nor cut.
  bool complete = read.Count() <= kMaxKinds;
  if (!complete) read.Kinds.resize(kMaxKinds);
  Kinds.insert(Kinds.end(), read.Kinds.begin(), read.Kinds.end());
  return complete;
}

std::string TFilesOpt::Text() const {
  std::string text;
  for (const TFileKind& kind : Kinds) {
    text += kind.Name;
    for (const TFileExtOpt& e : kind.Exts)
      text += ";" + e.Ext + "+" + Flag(e.Default) + "+" + Flag(e.Open) + "+" + Flag(e.Menu) + "+" +
              e.Mime;
    text += "\r\n";
  }
  return text;
}

bool TFilesOpt::Save(std::string_view fileName) const {
  bool ok = WriteFileBytes(fileName, storedform::TextBytes(Text()), FileReaders::OwnAsBefore);
  // Tried even when the table could not be written. On failure the flag stays on, so the next Save
  // tries the associations again.
  if (Program().FileTypesChanged) {
    if (fileassoc::WriteAssociations(*this))
      Program().FileTypesChanged = false;
    else
      ok = false;
  }
  return ok;
}

std::string TFilesOpt::GetExtList(int kind) const {
  std::string list;
  if (kind < 0 || kind >= Count()) return list;
  for (const TFileExtOpt& e : Kinds[kind].Exts) list += "*." + e.Ext + ";";
  return list;
}

std::vector<std::string> TFilesOpt::GetAllMimeList() const {
  std::vector<std::string> mimes;
  for (const TFileKind& kind : Kinds)
    for (const TFileExtOpt& e : kind.Exts) mimes.push_back(e.Mime);
  // std::unique drops only neighbours, so the sort must ignore case too and bring "Text/HTML" next
  // to "text/html". Which of the two spellings stays is not fixed.
  std::sort(mimes.begin(), mimes.end(), [](const std::string& a, const std::string& b) {
    return wintext::CompareText(a, b) < 0;
  });
  mimes.erase(std::unique(mimes.begin(), mimes.end(),
                          [](const std::string& a, const std::string& b) {
                            return wintext::SameText(a, b);
                          }),
              mimes.end());
  return mimes;
}

std::vector<std::string> TFilesOpt::AssignTextTypes() const {
  std::vector<std::string> names;
  for (int i = 0; i < Count() && i < kTextKinds; ++i) names.push_back(Kinds[i].Name);
  return names;
}

int TFilesOpt::GetExtId(std::string_view ext) const {
  if (ext.starts_with(".")) ext.remove_prefix(1);
  for (int i = 0; i < Count(); ++i)
    for (const TFileExtOpt& e : Kinds[i].Exts)
      if (wintext::SameText(e.Ext, ext)) return i;
  return -1;
}

void TFilesOpt::GetDefExt(int kind, std::string& ext) const {
  if (kind < 0 || kind >= Count()) return;
  for (const TFileExtOpt& e : Kinds[kind].Exts)
    if (e.Default) {
      ext = e.Ext;
      return;
    }
}
