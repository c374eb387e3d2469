/*
 * Splits style sheet text into coloured tokens by tracking the position in the sheet: selector,
 * rule, after a semicolon, or value. ScanNextToken handles open comments and selectors itself and
 * sends other text through a character table. Braces, colons, commas and semicolons move range_
 * on, and ScanOther reads it to tell a value from a property name, which it looks up in
 * properties_. A comment swaps range_ for a paired state, so that the position comes back when it
 * closes.
 */
#include "editor/highlighters/highlighter_css.h"

#include "editor/highlighters/highlighter_tables.h"

namespace {

using H = TCodeCssHighlighter;

// The underscore is missing here but is added by GetIdentifierChars, so hashing and lookup stop at
// it.
bool IsWordChar(unsigned char c) {
  return c == '-' || IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Letters count their hash value, digits their face value, "-" nothing.
int WordHash(const char* p, int& length) {
  int hash = 0, i = 0;
  for (unsigned char c; IsWordChar(c = static_cast<unsigned char>(p[i])); ++i)
    hash += IsDigit(c) ? c - '0' : MarkupHashValues()[c];
  length = i;
  return hash;
}

// Commas and blanks both separate names, as neither is among the identifier characters passed to
// EnumerateKeywords.
constexpr std::string_view kPropertyNames =
    "azimuth,background,background-attachment,background-color,background-image,"
    "background-position,background-repeat,border,border-collapse,border-color,border-spacing,"
    "border-style,border-top border-right border-bottom border-left,"
    "border-top-color border-right-color border-bottom-color border-left-color,"
    "border-top-style border-right-style border-bottom-style border-left-style,"
    "border-top-width border-right-width border-bottom-width border-left-width,border-width,"
    "bottom,caption-side,clear,clip,color,content,counter-increment,counter-reset,cue,"
    "cue-after,cue-before,cursor,direction,display,elevation,empty-cells,float,font,"
    "font-family,font-size,font-size-adjust,font-stretch,font-style,font-variant,font-weight,"
    "height,left,letter-spacing,line-height,list-style,list-style-image,list-style-position,"
    "list-style-type,margin,margin-top margin-right margin-bottom margin-left,marker-offset,"
    "marks,max-height,max-width,min-height,min-width,opacity,orphans,outline,outline-color,"
    "outline-style,outline-width,overflow,padding,padding-top,padding-right,"
    "padding-bottom padding-left,page,page-break-after,page-break-before,page-break-inside,"
    "pause,pause-after,pause-before,pitch,pitch-range,play-during,position,quotes,richness,"
    "right,scrollbar-3dlight-color,scrollbar-arrow-color,scrollbar-base-color,"
    "scrollbar-darkshadow-color,scrollbar-face-color,scrollbar-highlight-color,"
    "scrollbar-shadow-color,scrollbar-track-color,size,speak,speak-header,speak-numeral,"
    "speak-punctuation,speech-rate,stress,table-layout,text-align,text-decoration,text-indent,"
    "text-shadow,text-transform,top,unicode-bidi,vertical-align,visibility,voice-family,volume,"
    "white-space,widows,width,word-spacing,z-index";

// The comment state that returns to a range, and back.
int CommentRangeOf(int range) {
  // The default covers rsSelector. This mapping, its inverse and IsCommentRange must agree, so a
  // new position that can hold comments needs an entry in each.
  switch (range) {
    case H::rsRule: return H::rsCommentInRule;
    case H::rsAfterSemicolon: return H::rsCommentAfterSemicolon;
    case H::rsValue: return H::rsCommentInValue;
    default: return H::rsCommentInSelector;
  }
}
int ReturnRangeOf(int commentRange) {
  switch (commentRange) {
    case H::rsCommentInRule: return H::rsRule;
    case H::rsCommentAfterSemicolon: return H::rsAfterSemicolon;
    case H::rsCommentInValue: return H::rsValue;
    default: return H::rsSelector;
  }
}
bool IsCommentRange(int range) {
  return range == H::rsCommentInSelector || range == H::rsCommentInRule ||
         range == H::rsCommentAfterSemicolon || range == H::rsCommentInValue;
}

}  // namespace

// Declared at global scope to match the friend declaration in the class, which opens the private
// scan methods to it.
struct TCssScanTable : TCharScanTable<H> {
  TCssScanTable() {
    // The order matters: the general ranges come first, and the line ends and special characters
    // then replace parts of them.
    Set(1, 255, &H::ScanOther);
    Set(1, 32, &H::ScanSpaceTabApart);
    Set(0, 0, &H::ScanNull);
    Set(10, 10, &H::ScanLF);
    Set(13, 13, &H::ScanCR);
    Set("{}", &H::ScanBrace);
    Set(";:,", &H::ScanSymbol);
    Set("/", &H::ScanSlash);
    Set(".0123456789", &H::ScanNumber);
    Set("#", &H::ScanColor);
    Set("\"", &H::ScanString);
  }
};

namespace {
const TCssScanTable kScanTable;
}

TCodeCssHighlighter::TCodeCssHighlighter(QObject* owner)
    : TCodeScanHighlighter(tkLineEnd, tkSpace, kFilterCss, owner) {
  CommentAttri = NewAttribute(kAttrComment);
  PropertyAttri = NewAttribute(kAttrProperty, fsBold);
  KeyAttri = NewAttribute(kAttrReservedWord, fsBold, 0xFF0080);
  UndefPropertyAttri = NewAttribute(kAttrUndefinedProperty, fsBold, 0xFF0080);
  SpaceAttri = NewAttribute(kAttrSpace);
  ColorAttri = NewAttribute(kAttrColorValue);
  NumberAttri = NewAttribute(kAttrNumber);
  StringAttri = NewAttribute(kAttrString);
  SymbolAttri = NewAttribute(kAttrSymbol);
  TextAttri = NewAttribute(kAttrText);
  ValueAttri = NewAttribute(kAttrValue, 0, 0xFF8000);
  // The order is that of TCssTokenKind, with nullptr for tkLineEnd.
  SetKindStyles({CommentAttri, PropertyAttri, KeyAttri, nullptr, SpaceAttri, StringAttri,
                 SymbolAttri, TextAttri, UndefPropertyAttri, ValueAttri, ColorAttri,
                 NumberAttri});
  // Names are stored under the same WordHash that PropertyKindAt uses for its search; a different
  // hash on either side would make known properties look undefined.
  EnumerateKeywords(tkProperty, kPropertyNames, GetIdentifierChars(),
                    [this](std::string_view name, int kind) {
                      int length = 0;
                      const int hash = WordHash(name.data(), length);
                      properties_.Put(hash, std::make_unique<TCodeHashEntry>(std::string(name),
                                                                             kind));
                    });
  SetRoleAttributes({CommentAttri, nullptr, KeyAttri, StringAttri, SpaceAttri, nullptr});
  FinishConstruction();
}

TCharSet TCodeCssHighlighter::GetIdentifierChars() const {
  TCharSet set;
  for (int c = 0; c < 256; ++c)
    set[static_cast<size_t>(c)] = IsWordChar(static_cast<unsigned char>(c)) || c == '_';
  return set;
}

std::string TCodeCssHighlighter::GetSampleSource() const {
  return "/* Syntax Highlighting */\r\n"
         "body { font-family: Tahoma, Verdana, Arial, Helvetica, sans-serif; font-size: 8pt }\r\n"
         "H1 { font-size: 18pt; color: #000099; made-up-property: 1 }";
}

std::string_view TCodeCssHighlighter::PropertyNames() { return kPropertyNames; }

// Looks up the run of word characters at p. The hash is a plain sum, so words with the same
// letters in another order collide, and length and text are compared as well.
int TCodeCssHighlighter::PropertyKindAt(const char* p) const {
  int length = 0;
  const int hash = WordHash(p, length);
  for (const TCodeHashEntry* entry = properties_.Get(hash); entry; entry = entry->Next()) {
    // Leaving early relies on entries of one hash being chained from short to long.
    if (entry->Length() > length) break;
    if (entry->Length() == length &&
        MatchesKeyword(p, length, entry->Keyword(), &MarkupHashValues()))
      return entry->Kind();
  }
  return tkUndefProperty;
}

void TCodeCssHighlighter::Dispatch() { kScanTable.Run(*this, At()); }

void TCodeCssHighlighter::ScanNextToken() {
  tokenStart_ = run_;
  if (IsCommentRange(range_)) {
    // At the end of the line the comment state is kept, so the comment goes on in the next line.
    if (At() == 0) {
      ScanNull();
      return;
    }
    kind_ = tkComment;
    ScanCommentText();
  } else if (range_ == rsSelector) {
    ScanSelector();
  } else {
    Dispatch();
  }
}

void TCodeCssHighlighter::ScanCommentText() {
  while (At() != 0) {
    if (At() == '*' && At(1) == '/') {
      run_ += 2;
      range_ = ReturnRangeOf(range_);
      return;
    }
    ++run_;
  }
}

void TCodeCssHighlighter::ScanSelector() {
  // A blank does not end a selector, so "H1 " before the brace is a single token. A tab does,
  // being below 32.
  auto ends = [](unsigned char c) { return c < 32 || c == '/' || c == '{'; };
  if (ends(At())) {
    Dispatch();
    return;
  }
  kind_ = tkKey;
  while (!ends(At())) ++run_;
}

void TCodeCssHighlighter::ScanBrace() {
  range_ = At() == '{' ? rsRule : rsSelector;
  kind_ = tkSymbol;
  ++run_;
}

void TCodeCssHighlighter::ScanSymbol() {
  // A comma leads back to rsValue because ScanOther leaves that state after one value. In "Tahoma,
  // Verdana" the comma is what makes the second name a value and not a property.
  range_ = At() == ';' ? rsAfterSemicolon : rsValue;
  kind_ = tkSymbol;
  ++run_;
}

void TCodeCssHighlighter::ScanSlash() {
  if (At(1) != '*') {
    kind_ = tkSymbol;
    ++run_;
    return;
  }
  // The state is swapped before the text is read, because ScanCommentText derives the way back
  // from it.
  range_ = CommentRangeOf(range_);
  kind_ = tkComment;
  run_ += 2;
  ScanCommentText();
}

// Takes digits and single points and leaves range_ as it is. In "18pt" the token is "18", and "pt"
// follows as a value because the state is still rsValue.
void TCodeCssHighlighter::ScanNumber() {
  kind_ = tkNumber;
  ++run_;
  while (IsDigit(At()) || (At() == '.' && At(1) != '.')) ++run_;
}

void TCodeCssHighlighter::ScanColor() {
  kind_ = tkColor;
  ++run_;
  while (IsHexDigit(At())) ++run_;
}

// An unclosed string ends with the line and leaves no state behind, so the next line starts
// afresh.
void TCodeCssHighlighter::ScanString() {
  kind_ = tkString;
  ++run_;
  while (At() != 0 && At() != '"') ++run_;
  if (At() == '"') ++run_;
}

// In rsValue the text up to a comma, semicolon, closing brace or line break is one value, inner
// blanks included; elsewhere the word is a property name.
void TCodeCssHighlighter::ScanOther() {
  if (range_ == rsValue) {
    kind_ = tkValue;
    ++run_;
    for (unsigned char c = At(); !IsLineBreak(c) && c != ',' && c != ';' && c != '}'; c = At())
      ++run_;
    // The value is complete, so a word after it counts as a property unless a colon or comma comes
    // first.
    range_ = rsRule;
    return;
  }
  // The kind must be found before run_ moves, as the lookup needs the start of the word. In the
  // sample, "color" is known and "made-up-property" gives tkUndefProperty.
  kind_ = PropertyKindAt(line_ + run_);
  ++run_;
  for (unsigned char c = At(); c >= '!' && c != '"' && c != ':' && c != ';' && c != '}';
       c = At())
    ++run_;
}
