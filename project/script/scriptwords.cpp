/*
 * Recognises command words by a linear search through a fixed table that ignores letter case, and
 * maps a variable name to a number by its first letter.
 */
#include "project/script/scriptwords.h"
#include "platform/text/wintext.h"

namespace {

// Entries must be in lower case, since the search lowers only the word it is given.
constexpr std::string_view kCommandWords[] = {
    "print",        "include",      "cls",          "editor",       "application",
    "exit",         "movecaretx",   "movecarety",   "findtext",     "randomize",
    "maketag",      "masters",      "links",        "seltext",      "all",
    "deselect",     "delete",       "changecase",   "cpconvwink8r", "cpconvwink8u",
    "cpconvwin866", "cpconvwinmac", "cpconvwiniso", "cpconvk8rwin", "cpconvk8uwin",
    "cpconv866win", "cpconvmacwin", "cpconvisowin", "rustolat",     "lattorus",
    "tolower",      "toupper",      "capitalize",   "scapitalize",  "tolowerhtml",
    "toupperhtml",  "symboltohtml", "htmltosymbol", "striphtml",    "unspace",
    "savefile",     "openfile",     "saveall",      "closefile",    "closeall",
    "printfile",    "unlines"};
static_assert(std::size(kCommandWords) == 47);

}  // namespace

bool IsScriptCommandWord(std::string_view word) {
  const std::string lower = wintext::AsciiLowerCase(word);
  for (std::string_view command : kCommandWords)
    if (lower == command) return true;
  return false;
}

int ScriptVariableSlot(std::string_view name) {
  const char first = name.empty() ? 0 : wintext::AsciiUpper(name[0]);
  // Only the first character counts: "count" and "C" both give 2, while "", "_a" and "9" give -1.
  return first >= 'A' && first <= 'Z' ? first - 'A' : -1;
}
