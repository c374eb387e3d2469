/*
 * Looks a font name up in a fixed table, from the front, and returns the first match.
 */
#include "flatcombo/symbolfontsamples.h"

#include "platform/text/wintext.h"

// A sample found here is a view of a string literal, so it stays valid as long as the program
// runs.
std::string_view SymbolFontSample(std::string_view fontName) {
  static constexpr struct {
    std::string_view Name, Sample;
  } kSamples[] = {
      {"Bookshelf Symbol 1", "eryazxc12345465665"},
      {"Bookshelf Symbol 2", "dgad,yazxc12345465665"},
      {"Bookshelf Symbol 3", "a[]b"},
      {"CommonBullets", "12345790-=][ieadfghjk;/b"},
      {"Marlett", "12344567rylgavn"},
      {"Monotype Sorts", "136790-readf,mvc"},
      {"MS Outlook", "MNBCADGJIE"},
      {"Symbol", "Symbol"},
      {"Webdings", "ERIPKJHGFDSACBM"},
      {"Wingdings", "1267890-][a/IO:JC"},
  };
  for (const auto& s : kSamples)
    if (wintext::SameText(s.Name, fontName)) return s.Sample;
  return {};
}
