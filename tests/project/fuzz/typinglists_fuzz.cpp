// Reads arbitrary bytes as the typing aids' lists and a history file, as the main window and the
// dialogs read them: a completion list (its first line the trigger characters, the others its
// proposals), an AutoText file whose templates are parsed and expanded into an editor, and a
// history file, whose entries written and read back are the same. The reading and the expansion
// stay linear.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "authoring/common/historyfile.h"
#include "editor/completion/autocomplete.h"
#include "editor/control/codeedit.h"
#include "platform/files/files.h"
#include "platform/text/storedform.h"
#include "platform/text/textutil.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/typing/typinglists.h"
#include "tests/support/fuzz_env.h"

namespace {

// Templates expanded per input: each expansion is linear in the editor's text.
constexpr std::size_t kExpanded = 8;

void CheckCompletionList(const std::string& text, const std::vector<std::string>& lines) {
  const std::optional<TCompletionList> list = ReadCompletionList(fuzzenv::Write("html.cas", text));
  if (!list) __builtin_trap();
  if (lines.empty() ? !list->Items.empty() || !list->TriggerChars.empty()
                    : list->TriggerChars != lines.front() || list->Items.size() + 1 != lines.size())
    __builtin_trap();
}

void CheckAutoText(const std::string& text, const std::vector<std::string>& lines) {
  fuzzenv::Write("xhtml.aci", text);
  const TTypingListPlaces places{fuzzenv::Path(""), fuzzenv::Path("none\\"), false, true};
  const std::optional<std::vector<std::string>> list = LoadAutoTextList(0, true, places);
  if (!list || *list != lines) __builtin_trap();
  TCodeAutoComplete templates;
  templates.SetAutoCompleteList(*list);
  templates.ParseTemplates();
  const std::vector<std::string>& names = templates.TemplateNames();
  if (templates.TemplateBodies().size() != names.size() ||
      templates.TemplateComments().size() != names.size())
    __builtin_trap();
  TCodeEdit editor;
  for (std::size_t i = 0; i < names.size() && i < kExpanded; ++i) {
    editor.SetText("  " + names[i]);
    editor.SetCaretXY({static_cast<int>(names[i].size()) + 3, 1});
    templates.ExpandTemplate(names[i], &editor);
  }
}

void CheckHistory(const std::string& text) {
  fuzzenv::Write("lastfind.dat", text);
  THistoryFile history("lastfind.dat", 0, true);
  if (!history.Load() || !history.Save()) __builtin_trap();
  THistoryFile again("lastfind.dat", 0, true);
  if (!again.Load() || again.Entries != history.Entries) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<TCurrentUser> user = [] {
    auto made = std::make_unique<TCurrentUser>(fuzzenv::Path("profiles.ini"), "fuzz");
    made->PrefFolder = fuzzenv::Path("");
    Program().CurrentUser = made.get();
    return made;
  }();
  const std::string text = fuzzenv::Repeated(data, size);
  fuzzenv::WithinBound(text.size(), [&] {
    fuzzenv::FreshFolder();
    // The lists are stored Windows-1251 files: each line is read as its text.
    std::vector<std::string> lines;
    for (std::string_view line : SplitTextLines(text)) lines.push_back(storedform::Text(line));
    CheckCompletionList(text, lines);
    CheckAutoText(text, lines);
    CheckHistory(text);
  });
  return 0;
}
