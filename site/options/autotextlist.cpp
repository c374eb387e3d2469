/*
 * Converts AutoText entries between the lines of their list file and editable items, and finds the
 * file and builds the lines of a completion list. Reading goes through the editor's own parser;
 * writing is done here, and the two Fits checks tell beforehand whether a keyword or template
 * would survive being written and read again.
 */
#include "site/options/autotextlist.h"

#include <algorithm>

#include "editor/completion/autocomplete.h"
#include "editor/control/codeedit.h"
#include "platform/files/files.h"
#include "platform/text/textutil.h"

std::vector<TACitem> ParseAutotextList(const std::vector<std::string>& lines) {
  TCodeAutoComplete reader;
  reader.SetAutoCompleteList(lines);
  reader.ParseTemplates();
  std::vector<TACitem> items;
  // The reader keeps names, comments and bodies in parallel lists; one index joins them into an
  // item.
  for (size_t i = 0; i < reader.TemplateNames().size(); ++i)
    items.push_back(
        {reader.TemplateNames()[i], reader.TemplateComments()[i], reader.TemplateBodies()[i]});
  // Entries with equal keywords keep their order from the file. The comparison is by bytes, so
  // "Zed" comes before "alpha".
  std::ranges::stable_sort(items, {}, &TACitem::Keyword);
  return items;
}

bool KeywordFitsAutotextList(const std::string& keyword) {
  // The unsigned type matters: as signed char, bytes above 127 would be negative and non-English
  // letters would be refused as control characters.
  return std::ranges::none_of(keyword, [](unsigned char c) { return c <= ' '; });
}

bool TemplateFitsAutotextList(const std::string& text) {
  return std::ranges::none_of(SplitTextLines(text),
                              [](std::string_view line) { return line.starts_with('['); });
}

std::vector<std::string> AutotextListLines(const std::vector<TACitem>& items) {
  std::vector<std::string> lines;
  for (const TACitem& item : items) {
    lines.push_back("[" + item.Keyword + " | " + item.Description + "]");
    // A template of several lines is added as one element with its CR LF inside, so each item
    // gives exactly two elements.
    lines.push_back(item.Template);
  }
  return lines;
}

std::string CodeAssistantFileName(int row, const TTypingListPlaces& places) {
  const std::string name = CompletionListName(row, places.UseXHTML);
  // The folders are joined without a separator and so must end in one; an empty folder is skipped.
  for (const std::string& folder : {places.PrefFolder, places.InitFolder})
    if (!folder.empty() && FileExists(folder + name)) return folder + name;
  return name;
}

std::vector<std::string> CodeAssistantLines(const std::string& triggers,
                                            const std::vector<std::string>& items) {
  std::vector<std::string> lines{triggers};
  lines.insert(lines.end(), items.begin(), items.end());
  return lines;
}
