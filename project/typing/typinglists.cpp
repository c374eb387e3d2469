/*
 * Maps a language index to the names of its completion and AutoText files, then finds and reads
 * them in the user's folder or the installation's init folder. The lookups take their folders and
 * options from a TTypingListPlaces, which ProgramTypingListPlaces fills from the running program,
 * so they touch no program state themselves. A completion list takes two calls, CompletionFileName
 * for the path and ReadCompletionList for the content, while LoadAutoTextList does both at once.
 */
#include "project/typing/typinglists.h"

#include <array>

#include "platform/files/files.h"
#include "platform/text/storedform.h"
#include "platform/text/textutil.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"

namespace {

// A row's two names need not share a stem (row 3 has vb.cas and vbs.aci), so neither can be
// derived from the other.
struct TListNames {
  const char* completion;
  const char* autoText;
};

// Languages 0 to 9; HTML's names are those without XHTML.
constexpr std::array<TListNames, 10> kNames = {{{"html.cas", "html.aci"},
                                                {"css.cas", "css.aci"},
                                                {"js.cas", "js.aci"},
                                                {"vb.cas", "vbs.aci"},
                                                {"php.cas", "php.aci"},
                                                {"perl.cas", "perl.aci"},
                                                {"java.cas", "java.aci"},
                                                {"sql.cas", "sql.aci"},
                                                {"cpp.cas", "cpp.aci"},
                                                {"pas.cas", "pascal.aci"}}};

const TListNames* NamesOf(int langIndex) {
  if (langIndex < 0 || langIndex >= static_cast<int>(kNames.size())) return nullptr;
  return &kNames[static_cast<size_t>(langIndex)];
}

// The lines of a list file, a stored Windows-1251 text.
std::optional<std::vector<std::string>> ReadLines(const std::string& fileName) {
  std::string text;
  // An unreadable file gives nothing, which callers can tell from a file without lines.
  if (!ReadFileBytes(fileName, text)) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string_view line : SplitTextLines(text)) lines.push_back(storedform::Text(line));
  return lines;
}

}  // namespace

TTypingListPlaces ProgramTypingListPlaces() {
  TTypingListPlaces places;
  places.InitFolder = files::ProgramDir() + "init\\";
  // Without a current user the defaults stay: no preferences folder, and the XHTML lists for HTML.
  if (const TCurrentUser* user = Program().CurrentUser) {
    places.PrefFolder = user->PrefFolder;
    places.UseXHTML = user->SyntaxOpt.UseXHTML;
  }
  if (const TAppOnwer* owner = Program().AppOnwer) places.AllProfiles = owner->AllProfiles;
  return places;
}

std::string CompletionListName(int langIndex, bool useXHTML) {
  if (langIndex == 0 && useXHTML) return "xhtml.cas";
  const TListNames* names = NamesOf(langIndex);
  return names ? names->completion : "";
}

// Unlike the completion list, an index outside 0 to 9, such as -1 for plain text, still gets a
// name here.
std::string AutoTextFileName(int langIndex, bool useXHTML) {
  if (langIndex == 0 && useXHTML) return "xhtml.aci";
  const TListNames* names = NamesOf(langIndex);
  return names ? names->autoText : "default.aci";
}

std::string CompletionFileName(int langIndex, const TTypingListPlaces& places) {
  const std::string name = CompletionListName(langIndex, places.UseXHTML);
  if (name.empty()) return "";
  if (!places.PrefFolder.empty() && FileExists(places.PrefFolder + name))
    return places.PrefFolder + name;
  if (FileExists(places.InitFolder + name)) return places.InitFolder + name;
  return "";
}

std::optional<TCompletionList> ReadCompletionList(const std::string& fileName) {
  std::optional<std::vector<std::string>> lines = ReadLines(fileName);
  if (!lines) return std::nullopt;
  TCompletionList list;
  // The lines "<", "<a>", "<b>" give the trigger "<" and two items. With no lines there is no
  // front() to read, and the result is an empty list rather than a failure.
  if (!lines->empty()) {
    list.TriggerChars = lines->front();
    list.Items.assign(lines->begin() + 1, lines->end());
  }
  return list;
}

std::optional<std::vector<std::string>> LoadAutoTextList(int langIndex, bool allowDefault,
                                                         const TTypingListPlaces& places) {
  const std::string name = AutoTextFileName(langIndex, places.UseXHTML);
  std::vector<std::string> candidates;
  if (!places.AllProfiles && !places.PrefFolder.empty())
    candidates.push_back(places.PrefFolder + name);
  candidates.push_back(places.InitFolder + name);
  if (allowDefault) candidates.push_back(places.InitFolder + "default.aci");
  // The first file that exists settles the result: if it cannot be read, later candidates are not
  // tried. For index 1 with everything allowed the order is css.aci of the preferences folder,
  // css.aci of init, default.aci of init.
  for (const std::string& fileName : candidates)
    if (FileExists(fileName)) return ReadLines(fileName);
  return std::nullopt;
}
