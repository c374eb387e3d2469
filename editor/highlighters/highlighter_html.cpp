/*
 * Splits HTML into tokens, with range_ as the state that decides what a character means. "<" leads
 * to rsTagName, the name to rsInTag, "=" to rsValue, a finished value back to rsInTag, and ">" to
 * rsText. ScanNextToken sends comments, text and open quoted values to their own methods and the
 * rest through kScanTable, whose handlers may look at range_ again. ScanText stops before a
 * character reference and leaves it to ScanAmpersand by way of rsEntity and pendingReference_.
 * Since range_ outlasts a line, comments and quoted values can run on.
 */
#include "editor/highlighters/highlighter_html.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using H = TCodeHTMLHighlighter;

// "!" and "/" count as name characters because "!DOCTYPE" and closing tags such as "/A" are
// entries of their own in kTagNames.
bool IsTagChar(unsigned char c) {
  return c == '!' || c == '/' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The run of "!", "/" and letters, then the digits right after it; letters count their hash
// value, digits their face value.
int TagHash(const char* p, int& length) {
  // For "H1x" the first loop takes H, the second adds 1, and x ends the name with a length of 2.
  // H1 and H6 therefore hash 5 apart.
  int hash = 0, i = 0;
  for (; IsTagChar(static_cast<unsigned char>(p[i])); ++i)
    hash += MarkupHashValues()[static_cast<unsigned char>(p[i])];
  for (; IsDigit(static_cast<unsigned char>(p[i])); ++i) hash += p[i] - '0';
  length = i;
  return hash;
}

// Opening and closing forms are listed separately, so a closing form that is absent, such as
// "/BR", is reported as an unknown tag. A name must fit the shape TagHash reads: letters, "!" or
// "/" first, digits only at the end.
constexpr std::string_view kTagNames[] = {
    "!DOCTYPE", "A", "ABBR", "ACRONYM", "ADDRESS", "APPLET", "AREA", "B", "BASE", "BASEFONT",
    "BDO", "BGSOUND", "BIG", "BLINK", "BLOCKQUOTE", "BODY", "BR", "BUTTON", "CAPTION", "CENTER",
    "CITE", "CODE", "COL", "COLGROUP", "COMMENT", "DD", "DEL", "DFN", "DIR", "DIV", "DL", "DT",
    "EM", "EMBED", "FIELDSET", "FONT", "FORM", "FRAME", "FRAMESET", "H1", "H2", "H3", "H4", "H5",
    "H6", "HEAD", "HR", "HTML", "I", "IFRAME", "ILAYER", "IMG", "INPUT", "INS", "ISINDEX", "KBD",
    "KEYGEN", "LABEL", "LAYER", "LEGEND", "LI", "LINK", "LISTING", "MAP", "MARQUEE", "MENU",
    "META", "MULTICOL", "NEXTID", "NOBR", "NOEMBED", "NOFRAMES", "NOLAYER", "NOSCRIPT", "OBJECT",
    "OL", "OPTGROUP", "OPTION", "P", "PARAM", "PLAINTEXT", "PRE", "Q", "S", "SAMP", "SCRIPT",
    "SELECT", "SERVER", "SMALL", "SPACER", "SPAN", "STRIKE", "STRONG", "STYLE", "SUB", "SUP",
    "TABLE", "TBODY", "TD", "TEXTAREA", "TFOOT", "TH", "THEAD", "TITLE", "TR", "TT", "U", "UL",
    "VAR", "WBR", "XMP",
    "/A", "/ABBR", "/ACRONYM", "/ADDRESS", "/APPLET", "/B", "/BDO", "/BIG", "/BLINK",
    "/BLOCKQUOTE", "/BODY", "/BUTTON", "/CAPTION", "/CENTER", "/CITE", "/CODE", "/COLGROUP",
    "/COMMENT", "/DD", "/DEL", "/DFN", "/DIR", "/DIV", "/DL", "/DT", "/EM", "/EMBED",
    "/FIELDSET", "/FONT", "/FORM", "/FRAMESET", "/H1", "/H2", "/H3", "/H4", "/H5", "/H6",
    "/HEAD", "/HTML", "/I", "/IFRAME", "/ILAYER", "/INS", "/KBD", "/LABEL", "/LAYER", "/LEGEND",
    "/LI", "/LISTING", "/MAP", "/MARQUEE", "/MENU", "/MULTICOL", "/NOBR", "/NOEMBED",
    "/NOFRAMES", "/NOLAYER", "/NOSCRIPT", "/OBJECT", "/OL", "/OPTGROUP", "/OPTION", "/P", "/PRE",
    "/Q", "/S", "/SAMP", "/SCRIPT", "/SELECT", "/SERVER", "/SMALL", "/SPAN", "/STRIKE",
    "/STRONG", "/STYLE", "/SUB", "/SUP", "/TABLE", "/TBODY", "/TD", "/TEXTAREA", "/TFOOT", "/TH",
    "/THEAD", "/TITLE", "/TR", "/TT", "/U", "/UL", "/VAR", "/XMP"};

// Case matters here: "&Alpha;" and "&alpha;" are different references. Each entry needs its "&" in
// front and a single ";" at the end, because ReferenceAt cuts its candidate at the first ";". The
// entry's size is also the length of the token.
constexpr std::string_view kReferences[] = {
    "&Alpha;", "&Beta;", "&Gamma;", "&Delta;", "&Epsilon;", "&Zeta;", "&Eta;", "&Theta;",
    "&Iota;", "&Kappa;", "&Lambda;", "&Mu;", "&Nu;", "&Xi;", "&Omicron;", "&Pi;", "&Rho;",
    "&Sigma;", "&Tau;", "&Upsilon;", "&Phi;", "&Chi;", "&Psi;", "&Omega;", "&alpha;", "&beta;",
    "&gamma;", "&delta;", "&epsilon;", "&zeta;", "&eta;", "&theta;", "&iota;", "&kappa;",
    "&lambda;", "&mu;", "&nu;", "&xi;", "&omicron;", "&pi;", "&rho;", "&sigmaf;", "&sigma;",
    "&tau;", "&upsilon;", "&phi;", "&chi;", "&psi;", "&omega;", "&thetasym;", "&upsih;", "&piv;",
    "&bull;", "&hellip;", "&prime;", "&Prime;", "&oline;", "&frasl;", "&weierp;", "&image;",
    "&real;", "&trade;", "&alefsym;", "&larr;", "&uarr;", "&rarr;", "&darr;", "&harr;",
    "&crarr;", "&lArr;", "&uArr;", "&rArr;", "&dArr;", "&hArr;", "&forall;", "&part;",
    "&exist;", "&empty;", "&nabla;", "&isin;", "&notin;", "&ni;", "&prod;", "&sum;", "&minus;",
    "&lowast;", "&radic;", "&prop;", "&infin;", "&ang;", "&and;", "&or;", "&cap;", "&cup;",
    "&int;", "&there4;", "&sim;", "&cong;", "&asymp;", "&ne;", "&equiv;", "&le;", "&ge;",
    "&sub;", "&sup;", "&nsub;", "&sube;", "&supe;", "&oplus;", "&otimes;", "&perp;", "&sdot;",
    "&lceil;", "&rceil;", "&lfloor;", "&rfloor;", "&lang;", "&rang;", "&loz;", "&spades;",
    "&clubs;", "&hearts;", "&diams;", "&lsquo;", "&rsquo;", "&sbquo;", "&ldquo;", "&rdquo;",
    "&bdquo;", "&dagger;", "&Dagger;", "&permil;", "&lsaquo;", "&rsaquo;", "&quot;", "&amp;",
    "&lt;", "&gt;", "&ndash;", "&mdash;", "&nbsp;", "&thinsp;", "&ensp;", "&emsp;", "&iexcl;",
    "&cent;", "&pound;", "&curren;", "&yen;", "&brvbar;", "&brkbar;", "&sect;", "&uml;",
    "&die;", "&copy;", "&ordf;", "&laquo;", "&not;", "&shy;", "&reg;", "&macr;", "&hibar;",
    "&deg;", "&plusmn;", "&sup2;", "&sup3;", "&acute;", "&micro;", "&para;", "&middot;",
    "&cedil;", "&sup1;", "&ordm;", "&raquo;", "&frac14;", "&frac12;", "&frac34;", "&iquest;",
    "&Agrave;", "&Aacute;", "&Acirc;", "&Atilde;", "&Auml;", "&Aring;", "&AElig;", "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;", "&Euml;", "&Igrave;", "&Iacute;", "&Icirc;", "&Iuml;",
    "&ETH;", "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;", "&Otilde;", "&Ouml;", "&times;",
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;", "&Uuml;", "&Yacute;", "&THORN;", "&szlig;",
    "&agrave;", "&aacute;", "&acirc;", "&atilde;", "&auml;", "&aring;", "&aelig;", "&ccedil;",
    "&egrave;", "&eacute;", "&ecirc;", "&euml;", "&igrave;", "&iacute;", "&icirc;", "&iuml;",
    "&eth;", "&ntilde;", "&ograve;", "&oacute;", "&ocirc;", "&otilde;", "&ouml;", "&divide;",
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;", "&uuml;", "&yacute;", "&thorn;", "&yuml;",
    "&euro;", "&OElig;", "&oelig;", "&scaron;", "&Scaron;", "&fnof;", "&circ;"};

// The longest reference, and the references in byte order beside their places in kReferences.
constexpr size_t kLongestReference =
    std::ranges::max(kReferences, {}, [](std::string_view r) { return r.size(); }).size();
using TReferencePlace = std::pair<std::string_view, int>;
// Sorting loses the original places, so each name travels with its index in kReferences. The array
// is built on the first call and kept.
const std::array<TReferencePlace, std::size(kReferences)>& SortedReferences() {
  static const auto sorted = [] {
    std::array<TReferencePlace, std::size(kReferences)> places;
    for (size_t i = 0; i < places.size(); ++i) places[i] = {kReferences[i], static_cast<int>(i)};
    std::ranges::sort(places);
    return places;
  }();
  return sorted;
}

// The buckets are filled once, on the first look-up, and every listed name gets tkKey.
const TKeywordBuckets& Tags() {
  static const TKeywordBuckets buckets = [] {
    TKeywordBuckets tags(251, TagHash, &MarkupHashValues());
    for (std::string_view name : kTagNames) tags.Add(name, H::tkKey);
    return tags;
  }();
  return buckets;
}

}  // namespace

struct THtmlScanTable : TCharScanTable<H> {
  THtmlScanTable() {
    // ScanWord is the fallback for all bytes but zero; the later, narrower entries take their
    // characters out of it, so this line must stay first.
    Set(1, 255, &H::ScanWord);
    Set(1, 32, &H::ScanSpaceTabApart);
    Set(0, 0, &H::ScanNull);
    Set(10, 10, &H::ScanLF);
    Set(13, 13, &H::ScanCR);
    Set("\"'", &H::ScanQuote);
    Set("&", &H::ScanAmpersand);
    Set("<", &H::ScanTagStart);
    Set("=", &H::ScanEquals);
    Set(">", &H::ScanTagEnd);
  }
};

namespace {
const THtmlScanTable kScanTable;
}

TCodeHTMLHighlighter::TCodeHTMLHighlighter(QObject* owner)
    : TCodeScanHighlighter(tkLineEnd, tkSpace, kFilterHtml, owner) {
  CommentAttri = NewAttribute(kAttrComment);
  IdentifierAttri = NewAttribute(kAttrIdentifier, fsBold);
  KeyAttri = NewAttribute(kAttrReservedWord, fsBold, 0xFF0080);
  SpaceAttri = NewAttribute(kAttrSpace);
  SymbolAttri = NewAttribute(kAttrSymbol, fsBold);
  TextAttri = NewAttribute(kAttrText);
  UndefKeyAttri = NewAttribute(kAttrUnknownWord, fsBold, 0x0000FF);
  ValueAttri = NewAttribute(kAttrValue, 0, 0xFF8000);
  AndAttri = NewAttribute(kAttrEscapeAmpersand, fsBold, clLime);
  // The order is that of THtmlTokenKind, with nullptr at tkLineEnd. Changing the enum means
  // changing this list along with it.
  SetKindStyles({AndAttri, CommentAttri, IdentifierAttri, KeyAttri, nullptr, SpaceAttri,
                 SymbolAttri, TextAttri, UndefKeyAttri, ValueAttri});
  SetRoleAttributes({CommentAttri, IdentifierAttri, KeyAttri, nullptr, SpaceAttri, SymbolAttri});
  FinishConstruction();
}

std::string TCodeHTMLHighlighter::GetSampleSource() const {
  // The sample shows the less common cases: a quoted value running over a line break, a tag
  // missing from the table, and a character reference within text.
  return "<!-- Syntax highlighting -->\r\n"
         "\r\n"
         "<html>\r\n"
         "<body bgcolor=\"red\">\r\n"
         "  <form name=\"frmLogin\" action=\"doSomething.asp\">\r\n"
         "    <input name=\"user\" value='any\r\n"
         "      value'>\r\n"
         "  </form>\r\n"
         "  <invalid>Sample HTML code &copy; 2001</invalid>\r\n"
         "</body>\r\n"
         "</html>";
}

std::span<const std::string_view> TCodeHTMLHighlighter::TagNames() { return kTagNames; }
std::span<const std::string_view> TCodeHTMLHighlighter::CharacterReferences() {
  return kReferences;
}

// A listed name gives tkKey and an unlisted one tkUndefKey, unless Find sets tooBig, which makes
// the name a plain identifier. tooBig is tested first, so it wins over the result of the look-up.
int TCodeHTMLHighlighter::TagKindAt(const char* p, int& length) {
  bool tooBig = false;
  const TKeywordBuckets::TEntry* entry = Tags().Find(p, length, tooBig);
  if (tooBig) return tkIdentifier;
  return entry ? entry->kind : tkUndefKey;
}

void TCodeHTMLHighlighter::Dispatch() { kScanTable.Run(*this, At()); }

void TCodeHTMLHighlighter::ScanNextToken() {
  tokenStart_ = run_;
  switch (range_) {
    case rsComment: ScanComment(); break;
    case rsText: ScanText(); break;
    case rsSingleQuoted:
    case rsDoubleQuoted:
      // A line break within a quoted value becomes its own token. range_ keeps the kind of quote,
      // so the next line goes on with the same value.
      if (IsLineBreak(At()))
        Dispatch();
      else
        ScanQuote();
      break;
    default: Dispatch();
  }
}

int TCodeHTMLHighlighter::ReferenceAt() const {
  // Every reference ends at its only ";", so the text up to the first ";" is the one reference
  // that may start here; the line's zero, which no reference holds, ends the look too.
  const char* p = line_ + run_;
  // The look starts after "&" and goes no further than the longest reference, "&thetasym;" with 10
  // characters, so n ends at 9 at most. For "&lt;x" it stops at n = 3, and the candidate is the 4
  // characters "&lt;".
  size_t n = 1;
  while (n + 1 < kLongestReference && p[n] != ';' && p[n] != '\0') ++n;
  if (p[n] != ';') return -1;
  const std::string_view candidate(p, n + 1);
  const auto& sorted = SortedReferences();
  // The binary search relies on the byte order of SortedReferences and may land on a neighbour,
  // hence the comparison for equality. The result is the index in kReferences, not the place in
  // the sorted array.
  const auto found = std::ranges::lower_bound(sorted, candidate, {}, &TReferencePlace::first);
  return found != sorted.end() && found->first == candidate ? found->second : -1;
}

void TCodeHTMLHighlighter::SkipNumericReference() {
  ++run_;  // "#"
  if (At() == 'x' || At() == 'X') {
    ++run_;
    while (IsHexDigit(At())) ++run_;
  } else {
    while (IsDigit(At())) ++run_;
  }
}

void TCodeHTMLHighlighter::ScanText() {
  const unsigned char first = At();
  // A space is 32 and so stays part of the text token; tabs, line breaks and the line's zero go to
  // the table, as does "<".
  if (first < 32 || first == '<') {
    Dispatch();
    return;
  }
  kind_ = tkText;
  // In "a &lt; b" this token is "a ", and the reference follows as a token of its own. If the text
  // begins with the reference, this token is empty, and the change to rsEntity is what moves the
  // next call on.
  for (;;) {
    while (At() >= 32 && At() != '&' && At() != '<') ++run_;
    if (At() != '&') return;
    // The numeric reference is only tried here. If ";" follows the digits, run_ goes back to "&"
    // and ScanAmpersand takes the whole of it, with -1 in pendingReference_ marking it as unnamed.
    // Without the ";" the characters passed over stay in this text token.
    if (At(1) == '#') {
      const int ampersand = run_;
      pendingReference_ = -1;
      ++run_;
      SkipNumericReference();
      if (At() == ';') {
        run_ = ampersand;
        range_ = rsEntity;
      }
      return;
    }
    const int reference = ReferenceAt();
    if (reference >= 0) {
      pendingReference_ = reference;
      range_ = rsEntity;
      return;
    }
    // An "&" that starts no reference is ordinary text, so "AT&T" stays in one piece.
    ++run_;
  }
}

void TCodeHTMLHighlighter::ScanAmpersand() {
  switch (range_) {
    case rsEntity: {
      // The pending reference is checked again: a range set from outside may not match it.
      const bool named = pendingReference_ >= 0 && ReferenceAt() == pendingReference_;
      if (named) {
        kind_ = tkAnd;
        run_ += static_cast<int>(kReferences[pendingReference_].size());
      } else {
        // Text of one character is assumed first; only a numeric form closed by ";" turns the
        // token into tkAnd.
        kind_ = tkText;
        ++run_;
        if (At() == '#') {
          SkipNumericReference();
          if (At() == ';') {
            ++run_;
            kind_ = tkAnd;
          }
        }
      }
      // Both are reset whatever was found, so the scan returns to plain text after one token.
      pendingReference_ = -1;
      range_ = rsText;
      break;
    }
    // An "&" where a tag name should stand, as in "<&", abandons the tag and returns to text.
    // Elsewhere in a tag it is scanned as part of a word or value.
    case rsTagName:
      kind_ = tkText;
      ++run_;
      range_ = rsText;
      break;
    default: ScanWord();
  }
}

void TCodeHTMLHighlighter::ScanTagStart() {
  ++run_;
  // "<!--" is a comment token of four characters by itself, and ScanComment takes the text after
  // it on the next call. For any other "<!" only the "<" is consumed, which leaves the "!" to
  // begin a name such as "!DOCTYPE".
  if (At() == '!' && At(1) == '-' && At(2) == '-') {
    run_ += 3;
    kind_ = tkComment;
    range_ = rsComment;
  } else {
    kind_ = tkSymbol;
    range_ = rsTagName;
  }
}

void TCodeHTMLHighlighter::ScanTagEnd() {
  kind_ = tkSymbol;
  ++run_;
  range_ = rsText;
}

void TCodeHTMLHighlighter::ScanEquals() {
  kind_ = tkSymbol;
  ++run_;
  range_ = rsValue;
}

void TCodeHTMLHighlighter::ScanComment() {
  if (IsLineBreak(At())) {
    Dispatch();
    return;
  }
  kind_ = tkComment;
  while (!IsLineBreak(At())) {
    // The closer is recognised at its ">" by looking back two characters, and run_ >= 2 keeps that
    // look inside the line. The dashes must therefore stand on the same line as the ">". Those of
    // the opener count as well, so "<!-->" is closed at once.
    if (At() == '>' && run_ >= 2 && line_[run_ - 1] == '-' && line_[run_ - 2] == '-') {
      ++run_;
      range_ = rsText;
      return;
    }
    ++run_;
  }
}

void TCodeHTMLHighlighter::ScanQuote() {
  unsigned char closing;
  switch (range_) {
    case rsSingleQuoted: closing = '\''; break;
    case rsDoubleQuoted: closing = '"'; break;
    // Only the start of a value has an opening quote to step over. When a value continues on a
    // later line, range_ already names its quote and the scan begins with content.
    case rsValue:
      closing = At();
      range_ = closing == '"' ? rsDoubleQuoted : rsSingleQuoted;
      ++run_;
      break;
    default: ScanWord(); return;
  }
  kind_ = tkValue;
  // Without a closing quote the loop ends at the line break and range_ stays quoted; the other
  // kind of quote is plain content.
  while (!IsLineBreak(At())) {
    if (At() == closing) {
      ++run_;
      range_ = rsInTag;
      return;
    }
    ++run_;
  }
}

void TCodeHTMLHighlighter::ScanWord() {
  switch (range_) {
    case rsTagName: {
      // The state moves on before the look-up, so a character that cannot start a name, which
      // gives a length of 0, is picked up by the next call as part of an attribute.
      range_ = rsInTag;
      int length = 0;
      kind_ = TagKindAt(line_ + run_, length);
      run_ += length;
      break;
    }
    case rsValue:
      range_ = rsInTag;
      kind_ = tkValue;
      ++run_;
      while (At() > 32 && At() != '>') ++run_;
      break;
    default:
      kind_ = tkIdentifier;
      // The first character is taken unseen because it may itself be one that ends the loop, such
      // as a stray quote sent here by ScanQuote; without this step the scan would not advance.
      ++run_;
      while (At() > 32 && At() != '"' && At() != '=' && At() != '>') ++run_;
  }
}
