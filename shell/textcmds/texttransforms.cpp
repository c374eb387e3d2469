/*
 * Holds three tables that tie a command id and caption to a function from text to text. Each table
 * is built on the first call and returned by reference, so callers may keep references to its
 * entries. The functions know nothing of the editor: the caller supplies the text and puts the
 * result back.
 */
#include "shell/textcmds/texttransforms.h"

#include "platform/text/textcase.h"
#include "platform/text/wintext.h"
#include "project/text/codepage.h"
#include "project/text/textroutines.h"

namespace {

// Joins two steps into one transform: the text is split into lines, and RemoveEmptyLines gives the
// remaining text back.
std::string RemoveEmptyLinesOf(std::string_view text) {
  std::vector<std::string> lines = SplitToList(text, "\r\n");
  return RemoveEmptyLines(lines);
}

// The code page is a template argument, so each conversion is a plain function that fits
// TTextTransform. Its sign gives the direction: -cpKoi8R goes from Win-1251 to Koi8-R, cpKoi8R
// goes back.
template <int kCodePage>
std::string Recoding(std::string_view text) {
  return RecodeText(text, kCodePage);
}

}  // namespace

const std::vector<TTextCommand>& SelectionTransforms() {
  // Functions that need only the text are named directly; a lambda supplies the second argument of
  // the others, such as the flag that parts Capitalize from Strict Capitalize.
  static const std::vector<TTextCommand> table = {
      {"UpperEditM", "Convert to &Uppercase",
       [](std::string_view t) { return textcase::Upper(t); }},
      {"LowerEditM", "Convert to &Lowercase",
       [](std::string_view t) { return textcase::Lower(t); }},
      {"CapitalizeEditM", "&Capitalize",
       [](std::string_view t) { return CapitalizeWords(t, false); }},
      {"SCapitalizeEditM", "Strict Capitali&ze",
       [](std::string_view t) { return CapitalizeWords(t, true); }},
      {"RemoveTagsEditM", "Remove HTML &Tags", StripTags},
      {"RemoveSpEditM", "Remove Extra &Spaces", CollapseSpaces},
      {"RemoveLinesEditM", "Remove &Empty Lines", RemoveEmptyLinesOf},
      {"ChCaseEditM", "C&hange Case", ToggleCase},
      {"HTMLUpEditM", "&HTML to Uppercase", UpperCaseTags},
      {"HTMLLoEditM", "HTML to Lo&wercase", LowerCaseTags},
      {"ToSymbosEditM", "&Ampersands to Symbols",
       [](std::string_view t) { return DecodeEntities(t, true); }},
      {"FromSymbosEditM", "S&ymbols to Ampersands",
       [](std::string_view t) { return EncodeEntities(t, true); }},
  };
  return table;
}

const std::vector<TTextCommand>& KeyboardLayoutFixes() {
  static const std::vector<TTextCommand> table = {
      {"FromQwerty", "&Qwerty -> Йцукен"_w, FromQwerty},
      {"ToQwerty", "&Йцукен -> Qwerty"_w, ToQwerty},
  };
  return table;
}

// The entries come in pairs, one per direction; a new code page needs both signs.
const std::vector<TTextCommand>& CodePageConversions() {
  static const std::vector<TTextCommand> table = {
      {"WinKoiM", "Win-1251 to Koi8-R", Recoding<-cpKoi8R>},
      {"KoiWinM", "Koi-8R to Win-1251", Recoding<cpKoi8R>},
      {"WinKoiUM", "Win-1251 to Koi8-U", Recoding<-cpKoi8U>},
      {"KoiWinUM", "Koi8-U to Win-1251", Recoding<cpKoi8U>},
      {"WinAltM", "Win-1251 to Alt-866", Recoding<-cpDos>},
      {"AltWinM", "Alt-866 to Win-1251", Recoding<cpDos>},
      {"WinIsoM", "Win-1251 to ISO-8859-5", Recoding<-cpIso>},
      {"IsoWinM", "ISO-8859-5 to Win-1251", Recoding<cpIso>},
      {"WinMacM", "Win-1251 to Mac-Cyr", Recoding<-cpMac>},
      {"MacWinM", "Mac-Cyr to Win-1251", Recoding<cpMac>},
  };
  return table;
}
