#pragma once
// The lists the AutoText and code-assistant pages edit: AutoText entries read by the editor's own
// template reader, and where a language's completion list is found.
#include <string>
#include <vector>

#include "project/typing/typinglists.h"

// One AutoText entry; the template's lines are joined by CR LF.
struct TACitem {
  std::string Keyword;
  std::string Description;
  std::string Template;
};

// The entries exactly as the editor's expander reads the lines, sorted by keyword.
std::vector<TACitem> ParseAutotextList(const std::vector<std::string>& lines);
// What the list file holds whole: a keyword ends at a blank or control character, and a template
// line starting with "[" starts the next entry.
bool KeywordFitsAutotextList(const std::string& keyword);
bool TemplateFitsAutotextList(const std::string& text);
// "[keyword | description]" and the template line of every entry.
std::vector<std::string> AutotextListLines(const std::vector<TACitem>& items);

// The language row's completion list: the preferences folder's file, else the "init\" one, else
// the bare name.
std::string CodeAssistantFileName(int row, const TTypingListPlaces& places);
// The ".cas" lines: the triggers first unless empty, when an empty first line keeps the first item
// an item.
std::vector<std::string> CodeAssistantLines(const std::string& triggers,
                                            const std::vector<std::string>& items);
