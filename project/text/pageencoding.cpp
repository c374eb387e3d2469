/*
 * Decides which encoding a page's bytes are in, turns them into UTF-8 text and writes changed text
 * back. Declarations are searched for in a lower-cased copy of the head that keeps the offsets, so
 * what is found there can be read or replaced in the original text. TPageEncoding remembers what
 * Read found; Write first looks at the declaration in the text it is given and falls back on that
 * state, so Read or a setter must come before Write where the state matters.
 */
#include "project/text/pageencoding.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/text/utf8chars.h"
#include "platform/text/widetext.h"

namespace {

bool IsUtf8Name(std::string_view name) { return name == "utf-8" || name == "utf8"; }

// Counts beyond the ASCII bytes: well-formed UTF-8 sequences, and runs of bytes that start none.
struct TUtf8Count {
  size_t Sequences = 0;
  size_t StrayRuns = 0;
};
// A step of one byte beyond ASCII means that no sequence starts there. Neighbouring stray bytes
// form one run until ASCII or a sequence ends it, so three in a row count once.
TUtf8Count CountUtf8(std::string_view bytes) {
  TUtf8Count count;
  bool inRun = false;
  for (size_t at = utf8::AsciiPrefix(bytes); at < bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {  // a run of ASCII, passed at once
      at += utf8::AsciiPrefix(bytes.substr(at));
      inRun = false;
      continue;
    }
    const size_t next = utf8::NextChar(bytes, at);
    const bool stray = next - at == 1;
    if (stray && !inRun) ++count.StrayRuns;
    if (!stray) ++count.Sequences;
    inRun = stray;
    at = next;
  }
  return count;
}

std::string TextOf(std::string_view bytes, int codePage) {
  if (codePage != cpUtf8) return TextOfCodePage(bytes, codePage);
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return std::string(bytes);
}

// The value of the first "name = value" in text (quotes, if any, dropped), as offset and length;
// none when there is none.
TCharsetDeclaration ValueOf(std::string_view text, std::string_view name, size_t base) {
  constexpr std::string_view kBlanks = " \t\r\n";
  for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    size_t i = text.find_first_not_of(kBlanks, at + name.size());
    // A name not followed by "=" is passed over and the next one tried, as is one with an empty
    // value.
    if (i == std::string_view::npos || text[i] != '=') continue;
    i = text.find_first_not_of(kBlanks, i + 1);
    if (i == std::string_view::npos) break;
    if (text[i] == '"' || text[i] == '\'') ++i;
    // In content="text/html; charset=koi8-r" no quote opens the value, but the closing one ends
    // it; an unquoted value ends at a blank, ";" or ">". Adding base makes the offset one in the
    // whole text.
    const size_t end = std::min(text.find_first_of("\"'; \t\r\n>", i), text.size());
    if (end > i) return {base + i, end - i};
  }
  return {};
}

// The head of a text as the declaration is looked for in it: lower-cased ASCII, comments blanked
// out, ended at the body; offsets are the text's. One pass over its tags.
std::string HeadOf(std::string_view text) {
  std::string head = wintext::AsciiLowerCase(text.substr(0, kDeclarationReach));
  const std::string_view view = head;
  for (size_t at = view.find('<'); at != std::string_view::npos; at = view.find('<', at)) {
    const std::string_view tag = view.substr(at);
    if (tag.starts_with("</head") || tag.starts_with("<body")) {
      head.resize(at);
      break;
    }
    if (!tag.starts_with("<!--")) {
      ++at;
      continue;
    }
    // An unclosed comment runs to the end: find gives npos, min picks size - 3, and adding 3 gives
    // size. The four characters of the opening are in head, so size - 3 cannot wrap.
    const size_t close = std::min(view.find("-->", at + 4), head.size() - 3) + 3;
    // Blanks of the same length, not a deletion: a shorter head would shift the offsets that
    // callers apply to the original text.
    std::fill(head.begin() + static_cast<std::ptrdiff_t>(at),
              head.begin() + static_cast<std::ptrdiff_t>(close), ' ');
    at = close;
  }
  return head;
}

}  // namespace

std::vector<TCharsetDeclaration> CharsetDeclarations(std::string_view text) {
  std::vector<TCharsetDeclaration> found;
  const std::string head = HeadOf(text);
  const std::string_view view = head;
  const size_t mark = view.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  const size_t start = view.find_first_not_of(" \t\r\n", mark);
  if (start != std::string_view::npos && view.substr(start).starts_with("<?xml")) {
    const TCharsetDeclaration encoding =
        ValueOf(view.substr(start, view.find("?>", start) - start), "encoding", start);
    if (encoding.Found()) found.push_back(encoding);
  }
  for (size_t meta = view.find("<meta"); meta != std::string_view::npos;
       meta = view.find("<meta", meta + 1)) {
    const TCharsetDeclaration charset =
        ValueOf(view.substr(meta, view.find('>', meta) - meta), "charset", meta);
    if (charset.Found()) found.push_back(charset);
  }
  return found;
}

TCharsetDeclaration FindCharsetDeclaration(std::string_view text) {
  const std::vector<TCharsetDeclaration> found = CharsetDeclarations(text);
  return found.empty() ? TCharsetDeclaration{} : found.front();
}

size_t HeadTagEnd(std::string_view text) {
  const std::string head = HeadOf(text);
  for (size_t at = head.find("<head"); at != std::string::npos; at = head.find("<head", at + 1)) {
    const size_t after = at + 5;
    if (after < head.size() && head[after] != '>' &&
        !std::isspace(static_cast<unsigned char>(head[after])))
      continue;  // <header>
    const size_t close = head.find('>', after);
    return close == std::string::npos ? std::string::npos : close + 1;
  }
  return std::string::npos;
}

std::string DeclaredCharset(std::string_view text) {
  const TCharsetDeclaration found = FindCharsetDeclaration(text);
  return wintext::AsciiLowerCase(text.substr(found.At, found.Length));
}

bool DeclaresUtf8(std::string_view text) { return IsUtf8Name(DeclaredCharset(text)); }

int CodePageOfCharset(std::string_view charset) {
  struct TName {
    std::string_view Name;
    int CodePage;
  };
  // The names stand in lower case because the argument is lowered before an exact comparison; one
  // with a capital would never match.
  static constexpr TName kNames[] = {
      {"utf-8", cpUtf8},
      {"utf8", cpUtf8},
      {"windows-1251", cpWin},
      {"cp1251", cpWin},
      {"x-cp1251", cpWin},
      {"win-1251", cpWin},
      {"koi8-r", cpKoi8R},
      {"koi8r", cpKoi8R},
      {"koi8", cpKoi8R},
      {"cskoi8r", cpKoi8R},
      {"koi8-u", cpKoi8U},
      {"koi8-ru", cpKoi8U},
      {"ibm866", cpDos},
      {"cp866", cpDos},
      {"866", cpDos},
      {"csibm866", cpDos},
      {"iso-8859-5", cpIso},
      {"iso8859-5", cpIso},
      {"iso_8859-5", cpIso},
      {"csisolatincyrillic", cpIso},
      {"x-mac-cyrillic", cpMac},
      {"mac-cyrillic", cpMac},
      {"maccyrillic", cpMac},
      {"x-mac-ukrainian", cpMac},
  };
  const std::string lower = wintext::AsciiLowerCase(charset);
  for (const TName& name : kNames)
    if (name.Name == lower) return name.CodePage;
  return 0;
}

int DeclaredCodePage(std::string_view text) { return CodePageOfCharset(DeclaredCharset(text)); }

int FileCodePage(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) return cpUtf8;
  // A declaration is believed over the bytes; 0, for none or an unknown name, goes on to the
  // count. Plain ASCII without a declaration has no sequences, so it comes out as Windows-1251.
  if (const int declared = DeclaredCodePage(bytes)) return declared;
  return MostlyUtf8(bytes) ? cpUtf8 : cpWin;
}

namespace {

// The names of each code page a page is written in: in messages, and in a declaration.
struct TCodePageNames {
  int Id;
  const char* Caption;
  const char* Charset;
};
// The first entry is also what NamesOf returns for an unknown id. Each Charset must be a name
// CodePageOfCharset knows, or a declaration written with it would not be read back as the same
// code page.
constexpr TCodePageNames kCodePageNames[] = {
    {cpWin, "Windows-1251", "windows-1251"},
    {cpUtf8, "UTF-8", "utf-8"},
    {cpKoi8R, "KOI8-R", "koi8-r"},
    {cpKoi8U, "KOI8-U", "koi8-u"},
    {cpDos, "CP866", "ibm866"},
    {cpIso, "ISO-8859-5", "iso-8859-5"},
    {cpMac, "Mac Cyrillic", "x-mac-cyrillic"},
};

const TCodePageNames& NamesOf(int codePageId) {
  for (const TCodePageNames& names : kCodePageNames)
    if (names.Id == codePageId) return names;
  return kCodePageNames[0];
}

}  // namespace

std::string CodePageCaption(int codePageId) { return NamesOf(codePageId).Caption; }

std::string CodePageCharset(int codePageId) { return NamesOf(codePageId).Charset; }

// Text in Windows-1251 is almost never UTF-8 once it holds a letter beyond ASCII: its capitals
// would lead two-byte sequences and its small letters three-byte ones, each followed by bytes the
// code page gives to signs; each of its words is a run of stray bytes.
bool MostlyUtf8(std::string_view bytes) {
  const TUtf8Count count = CountUtf8(bytes);
  // Six sequences allow two stray runs but not three. Without a sequence the answer is false, so
  // ASCII alone is not taken for UTF-8.
  return count.Sequences > 0 && 3 * count.StrayRuns <= count.Sequences;
}

bool HoldsUtf8(std::string_view bytes) { return FileCodePage(bytes) == cpUtf8; }

std::string TextOfFileBytes(std::string_view bytes) {
  if (const widetext::Form wide = widetext::FormOf(bytes); wide != widetext::Form::None)
    return widetext::ToUtf8(bytes, wide);
  return TextOf(bytes, FileCodePage(bytes));
}

std::string TextOfAnyFile(std::string_view bytes) {
  TPageEncoding encoding;
  std::string text = encoding.Read(bytes);
  if (!encoding.Malformed()) return text;
  // The mark goes first, or its three bytes would turn into Windows-1251 characters at the start
  // of the text.
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return wintext::FromCp1251(bytes);
}

std::string_view CutAtCharacter(std::string_view bytes) {
  // The last lead byte within a sequence's length of the end, and whether its sequence is whole.
  for (size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    // A three-byte lead with one continuation byte after it is met at back = 2: 3 > 2, so both
    // bytes are up for dropping. A complete sequence ends the loop and nothing is cut.
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length <= back) break;
    const std::string_view whole = bytes.substr(0, bytes.size() - back);
    // In Windows-1251 the same byte may be an ordinary last letter, so it is dropped only if what
    // precedes it reads as UTF-8.
    return HoldsUtf8(whole) ? whole : bytes;
  }
  return bytes;
}

std::string WithDeclaredCharset(std::string_view text, std::string_view charset) {
  const std::vector<TCharsetDeclaration> found = CharsetDeclarations(text);
  std::string out(text);
  // From the last to the first, so a name of another length does not shift the offsets still to be
  // used.
  for (auto at = found.rbegin(); at != found.rend(); ++at) out.replace(at->At, at->Length, charset);
  return out;
}

std::string NewPageBytes(std::string_view text, std::string_view projectCharset) {
  const int codePage = CodePageOfCharset(projectCharset);
  TPageEncoding encoding;
  // This matters only for a text with no declaration: in a KOI8-R project it is written in
  // Windows-1251, since nothing in the page would name KOI8-R.
  encoding.TakeCodePage(codePage == cpUtf8 ? cpUtf8 : cpWin);
  const std::string declared =
      codePage ? WithDeclaredCharset(text, projectCharset) : std::string(text);
  std::string bytes;
  // Only bytes that are not UTF-8 keep a text from a code page: it stays UTF-8, and says so.
  return encoding.Write(declared, bytes, true) ? bytes : WithDeclaredCharset(text, "utf-8");
}

bool PageBytesLike(std::string_view model, std::string_view text, std::string& bytes) {
  TPageEncoding encoding;
  // Read is called for the state it leaves; its text is not needed. A declaration in the new text
  // still wins over that state.
  encoding.Read(model);
  return encoding.Write(text, bytes, true);
}

std::string WithCharacterReferences(std::string_view text) {
  if (wintext::LackingCharacters(text).empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t next = utf8::NextChar(text, at);
    const std::string_view character = text.substr(at, next - at);
    const char32_t c = utf8::CharAt(text, at);
    // CharAt gives U+FFFD for a broken byte as well as for a real U+FFFD. Comparing the bytes
    // tells them apart: the broken byte is kept, the real character becomes a reference.
    const bool raw = c == 0xFFFD && character != "\uFFFD";  // a byte that is not UTF-8
    if (character.size() > 1 && !raw && !wintext::InCp1251(c)) {
      char reference[16];
      std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(c));
      out += reference;
    } else {
      out += character;
    }
    at = next;
  }
  return out;
}

int TPageEncoding::CodePage(std::string_view text) const {
  if (const int declared = DeclaredCodePage(text)) return declared;
  return FCodePage ? FCodePage : cpWin;
}

void TPageEncoding::Settle(std::string_view text) {
  FCodePage = CodePage(text);
  // Follows the assignment because it needs the new FCodePage. The mark and the wide form are lost
  // on leaving UTF-8, and a later return to UTF-8 does not restore them.
  FByteOrderMark = FByteOrderMark && FCodePage == cpUtf8;
  if (FCodePage != cpUtf8) FWide = widetext::Form::None;
}

void TPageEncoding::SetUtf8(bool utf8) {
  FCodePage = utf8 ? cpUtf8 : cpWin;
  if (!utf8) FWide = widetext::Form::None;
  FReferences = false;
}

void TPageEncoding::TakeCodePage(int codePageId) {
  if (codePageId) FCodePage = codePageId;
}

std::string TPageEncoding::Read(std::string_view bytes) {
  FReferences = false;
  FWide = widetext::FormOf(bytes);
  if (FWide != widetext::Form::None) {
    FByteOrderMark = false;
    FCodePage = cpUtf8;
    bool whole = true;
    std::string text = widetext::ToUtf8(bytes, FWide, &whole);
    FMalformed = !whole;
    return text;
  }
  FByteOrderMark = bytes.starts_with(kByteOrderMark);
  FCodePage = FileCodePage(bytes);
  // MostlyUtf8 is false for pure ASCII, so IsUtf8 is asked too: an ASCII file declaring UTF-8 is
  // well-formed. A file taken for UTF-8 by its count alone cannot be malformed, as it has passed
  // MostlyUtf8.
  FMalformed = FCodePage == cpUtf8 && !wintext::IsUtf8(bytes) && !MostlyUtf8(bytes);
  return TextOf(bytes, FCodePage);
}

std::vector<char32_t> TPageEncoding::Lacking(std::string_view text, std::string_view head) const {
  // The head, not the text, picks the code page: a fragment going into a page need not carry that
  // page's declaration.
  const int codePage = CodePage(head);
  return codePage == cpUtf8 ? std::vector<char32_t>{} : LackingInCodePage(text, codePage);
}

std::vector<char32_t> TPageEncoding::Lacking(std::string_view text) const {
  return Lacking(text, text);
}

bool TPageEncoding::Write(std::string_view text, std::string& bytes, bool references) const {
  const int codePage = CodePage(text);
  // Must precede the plain UTF-8 branch, which would take wide files too, as both have cpUtf8. A
  // declaration naming another code page skips both.
  if (codePage == cpUtf8 && FWide != widetext::Form::None)
    return widetext::FromUtf8(text, FWide, bytes);
  if (codePage == cpUtf8) {
    bytes = (FByteOrderMark ? std::string(kByteOrderMark) : std::string()) + std::string(text);
    return true;
  }
  return CodePageBytes(text, codePage, references || FReferences, bytes);
}
