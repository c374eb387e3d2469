/*
 * Splits JavaScript into coloured tokens. ScanNextToken sends the scan either to ScanBlockComment,
 * when range_ says a block comment is open, or through a table indexed by the current byte to the
 * method for that kind of token. The chosen method sets kind_ and moves run_ behind the token, and
 * tokenStart_ keeps where it began. Only block comments change range_, which is what carries them
 * from one line to the next. Words get their kind from a single hash table filled from three
 * lists.
 */
#include "editor/highlighters/highlighter_jscript.h"

#include "editor/highlighters/highlighter_tables.h"

namespace {

using H = TCodeJScriptHighlighter;

// Letters are tested apart from digits because ScanNumber accepts them only after a "0x" prefix.
bool IsHexLetter(unsigned char c) { return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

constexpr std::string_view kReservedWords[] = {
    "abstract", "boolean", "break", "byte", "callee", "case", "catch", "char", "class", "const",
    "constructor", "continue", "debugger", "default", "delete", "do", "double", "else", "enum",
    "export", "extends", "false", "final", "finally", "float", "for", "function", "goto", "if",
    "implements", "import", "in", "instanceof", "int", "interface", "long", "NaN", "native",
    "new", "null", "package", "private", "protected", "prototype", "public", "return", "short",
    "start", "static", "super", "switch", "synchronized", "this", "throw", "throws", "transient",
    "true", "try", "typeof", "var", "void", "while", "with"};

// Case matters in the lookup, so names used in two spellings, such as "All" and "all", are listed
// twice.
constexpr std::string_view kNonReservedWords[] = {
    "abs", "acos", "action", "alert", "align", "alinkColor", "All", "all", "Anchor", "anchor",
    "anchors", "appCodeName", "Applet", "applets", "appName", "appVersion", "Area", "Arguments",
    "arguments", "Array", "asin", "atan", "atan2", "back", "background", "bgColor", "big",
    "blink", "blur", "body", "bold", "Boolean", "border", "bottom", "Button", "call", "caller",
    "captureEvents", "ceil", "charAt", "charCodeAt", "Checkbox", "checked", "clear",
    "clearInterval", "clearTimeout", "click", "close", "closed", "color", "complete", "concat",
    "confirm", "cookie", "cos", "current", "Date", "defaultChecked", "defaultSelected",
    "defaultStatus", "defaultValue", "description", "display", "document", "domain", "E",
    "elements", "Embed", "embeds", "enabledPlugin", "encoding", "escape", "eval", "event", "exp",
    "fgColor", "filename", "FileUpload", "find", "fixed", "Float", "floor", "focus", "fontcolor",
    "fontsize", "Form", "form", "forms", "forward", "Frame", "frames", "fromCharCode",
    "Function", "getDate", "getDay", "getElementById", "getFullYear", "getHours",
    "getMilliseconds", "getMinutes", "getMonth", "getSeconds", "getTime", "getTimezoneOffset",
    "getUTCDate", "getUTCDay", "getUTCFullYear", "getUTCHours", "getUTCMilliseconds",
    "getUTCMinutes", "getUTCMonth", "getUTCSeconds", "getYear", "Global", "go", "handleEvent",
    "hash", "height", "Hidden", "History", "history", "home", "host", "hostname", "href",
    "hspace", "Image", "images", "index", "indexOf", "Infinity", "innerHeight", "innerWidth",
    "input", "isFinite", "isNaN", "italics", "java", "javaEnabled", "join", "lastIndexOf",
    "lastModified", "Layer", "layers", "left", "length", "Link", "link", "linkColor", "links",
    "LN10", "LN2", "Location", "location", "locationbar", "log", "LOG10E", "LOG2E", "logon",
    "lowsrc", "match", "Math", "max", "MAX_VALUE", "menubar", "method", "MimeType", "mimeTypes",
    "min", "MIN_VALUE", "moveBy", "moveTo", "name", "Navigator", "navigator",
    "NEGATIVE_INFINITY", "netscape", "next", "Null", "Number", "Object", "open", "opener",
    "Option", "options", "outerHeight", "outerWidth", "Packages", "pageX", "pageXOffset",
    "pageY", "pageYOffset", "parent", "parse", "parseFloat", "parseInt", "Password", "pathname",
    "personalbar", "PI", "platform", "Plugin", "plugins", "port", "POSITIVE_INFINITY", "pow",
    "previous", "print", "prompt", "protocol", "Radio", "random", "referrer", "refresh",
    "RegExp", "releaseEvents", "reload", "replace", "Reset", "reset", "resizeBy", "resizeTo",
    "reverse", "right", "round", "routeEvent", "screen", "scroll", "scrollbars", "scrollBy",
    "scrollTo", "search", "Select", "select", "selected", "selectedIndex", "self", "setDate",
    "setFullYear", "setHours", "setInterval", "setMilliseconds", "setMinutes", "setMonth",
    "setSeconds", "setTime", "setTimeout", "setUTCDate", "setUTCFullYear", "setUTCHours",
    "setUTCMilliseconds", "setUTCMinutes", "setUTCMonth", "setUTCSeconds", "setYear", "sin",
    "slice", "small", "sort", "split", "sqrt", "SQRT1_2", "SQRT2", "src", "status", "statusbar",
    "stop", "strike", "String", "style", "sub", "Submit", "submit", "substr", "substring",
    "suffixes", "sup", "tags", "taint", "taintEnabled", "tan", "target", "Text", "text",
    "Textarea", "title", "toGMTString", "toLocaleString", "toLowerCase", "toolbar", "top",
    "toSource", "toString", "toUpperCase", "toUTCString", "type", "Undefined", "undefined",
    "unescape", "untaint", "unwatch", "URL", "userAgent", "UTC", "value", "valueOf",
    "visibility", "vlinkColor", "vspace", "watch", "width", "Window", "window", "write",
    "writeln", "zIndex"};

constexpr std::string_view kEventNames[] = {
    "onAbort", "onBlur", "onChange", "onClick", "onDblClick", "onError", "onFocus",
    "onKeyDown", "onKeyPress", "onKeyUp", "onLoad", "onMouseDown", "onMouseMove", "onMouseOut",
    "onMouseOver", "onMouseUp", "onReset", "onSelect", "onSubmit", "onUnload"};

// One table serves all three lists, with the kind stored beside the word, so a single lookup
// classifies a name: "float" is found as tkKey, "Float" as tkNonReservedKey and "onLoad" as
// tkEvent. It is built on the first call and shared by all instances. The lists have no word in
// common, so the order in which they are added does not affect a word's kind.
const TKeywordBuckets& Names() {
  static const TKeywordBuckets buckets = [] {
    TKeywordBuckets names(253, NameHash, nullptr);
    for (std::string_view word : kReservedWords) names.Add(word, H::tkKey);
    for (std::string_view word : kNonReservedWords) names.Add(word, H::tkNonReservedKey);
    for (std::string_view word : kEventNames) names.Add(word, H::tkEvent);
    return names;
  }();
  return buckets;
}

}  // namespace

// Stands outside the unnamed namespaces so that it is the struct the class names as its friend;
// the scan methods it points to are private.
struct TJScriptScanTable : TCharScanTable<H> {
  TJScriptScanTable() {
    Set(0, 0, &H::ScanNull);
    // Covers the control characters and the blank; the entries for 10 and 13 must follow, or line
    // breaks would be scanned as spaces.
    Set(1, 32, &H::ScanSpaceRun);
    Set(10, 10, &H::ScanLF);
    Set(13, 13, &H::ScanCR);
    // The default for everything above the blank, replaced below for the characters the scanner
    // knows. What no later call sets stays unknown, such as the "@" in the sample source.
    Set(33, 255, &H::ScanUnknown);
    Set('A', 'Z', &H::ScanIdent);
    Set('a', 'z', &H::ScanIdent);
    Set("_", &H::ScanIdent);
    Set(kFirstOtherByte, 255, &H::ScanIdent);
    Set('0', '9', &H::ScanNumber);
    Set("\"'", &H::ScanString);
    Set("/", &H::ScanSlash);
    Set("&", &H::ScanAnd);
    Set("|", &H::ScanBar);
    Set("+", &H::ScanPlus);
    Set("-", &H::ScanMinus);
    Set("*%", &H::ScanStarOrPercent);
    Set(".", &H::ScanDot);
    Set("!(),:;<=>?[]{}~", &H::ScanSymbol);
  }
};

namespace {
const TJScriptScanTable kScanTable;
}

TCodeJScriptHighlighter::TCodeJScriptHighlighter(QObject* owner)
    : TCodeScanHighlighter(tkLineEnd, tkSpace, kFilterJavaScript, owner) {
  CommentAttri = NewAttribute(kAttrComment, fsItalic);
  IdentifierAttri = NewAttribute(kAttrIdentifier);
  KeyAttri = NewAttribute(kAttrReservedWord, fsBold);
  NonReservedKeyAttri = NewAttribute(kAttrNonReservedKeyword);
  EventAttri = NewAttribute(kAttrEvent);
  NumberAttri = NewAttribute(kAttrNumber);
  SpaceAttri = NewAttribute(kAttrSpace);
  StringAttri = NewAttribute(kAttrString);
  SymbolAttri = NewAttribute(kAttrSymbol);
  // The order is that of TJScriptTokenKind, where the non-reserved and event kinds come last,
  // after tkUnknown. Unknown characters are drawn like identifiers, and line ends have no style.
  SetKindStyles({CommentAttri, IdentifierAttri, KeyAttri, nullptr, NumberAttri, SpaceAttri,
                 StringAttri, SymbolAttri, IdentifierAttri, NonReservedKeyAttri, EventAttri});
  SetRoleAttributes(
      {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri, SymbolAttri});
  FinishConstruction();
}

std::string TCodeJScriptHighlighter::GetSampleSource() const {
  // The sample shows the different styles: "document" and "write" are non-reserved names, "onLoad"
  // is an event, and "@" is an unknown character.
  return "// Syntax highlighting\r\n"
         "function printNumber()\r\n"
         "{\r\n"
         "  var number = 1234;\r\n"
         "  var x;\r\n"
         "  document.write(\"The number is \" + number);\r\n"
         "  for (var i = 0; i <= number; i++)\r\n"
         "  {\r\n"
         "    x++;\r\n"
         "    x--;\r\n"
         "    x += 1.0;\r\n"
         "  }\r\n"
         "  i += @; // illegal character\r\n"
         "}\r\n"
         "body.onLoad = printNumber;";
}

std::span<const std::string_view> TCodeJScriptHighlighter::ReservedWords() {
  return kReservedWords;
}
std::span<const std::string_view> TCodeJScriptHighlighter::NonReservedWords() {
  return kNonReservedWords;
}
std::span<const std::string_view> TCodeJScriptHighlighter::EventNames() { return kEventNames; }

int TCodeJScriptHighlighter::IdentifierKindAt(const char* p, int& length) {
  bool tooBig = false;
  const TKeywordBuckets::TEntry* entry = Names().Find(p, length, tooBig);
  // A name in none of the lists has no entry and counts as a plain identifier. The length matters
  // in that case too, because ScanIdent advances by it.
  return entry ? entry->kind : tkIdentifier;
}

void TCodeJScriptHighlighter::ScanNextToken() {
  tokenStart_ = run_;
  // This test comes before the table because inside a block comment quotes, slashes and line
  // breaks have no meaning of their own.
  if (range_ == rsBlockComment)
    ScanBlockComment();
  else
    kScanTable.Run(*this, At());
}

void TCodeJScriptHighlighter::ScanIdent() {
  int length = 0;
  kind_ = IdentifierKindAt(line_ + run_, length);
  run_ += length;
}

// Takes the first digit unseen and then decides character by character whether the number goes on.
// In "0x1F" the "x" directly after the zero sets hex, which then lets the "F" through, so all four
// characters are one token.
void TCodeJScriptHighlighter::ScanNumber() {
  kind_ = tkNumber;
  const int start = run_;
  bool hex = false;
  ++run_;
  for (;;) {
    const unsigned char c = At();
    if (c == '.') {
      // One dot belongs to the number, as in "1.0", but two in a row end it, so "1..5" gives "1"
      // first.
      if (At(1) == '.') break;
    } else if (c == 'x' || c == 'X') {
      // The "x" counts only as the second character, after a zero and before a hex digit. In "12x"
      // or "0xg" the number ends in front of it.
      if (run_ != start + 1 || line_[start] != '0' || !IsHexDigit(At(1)))
        break;
      hex = true;
    } else if (IsHexLetter(c)) {
      // Without the prefix a letter from a to f starts a new token: "12ab" is the number 12 and
      // the identifier "ab".
      if (!hex) break;
    } else if (!IsDigit(c)) {
      break;
    }
    ++run_;
  }
}

void TCodeJScriptHighlighter::ScanString() {
  kind_ = tkString;
  const unsigned char quote = At();
  if (At(1) == quote && At(2) == quote) run_ += 2;
  while (!IsLineBreak(At())) {
    // The step comes before the test so that the opening quote is not taken for the closing one.
    ++run_;
    if (At() == quote) {
      // A quote after a single backslash belongs to the string, as in "a\"b", while in "a\\" the
      // backslash is itself escaped and the quote closes. The second look back cannot reach before
      // the token: it happens only when the previous character is a backslash, which is then not
      // the opening quote.
      const bool escaped = line_[run_ - 1] == '\\' && line_[run_ - 2] != '\\';
      if (!escaped) break;
    }
  }
  // Takes the closing quote into the token. At the terminating zero run_ stays put, so the next
  // call still finds the end of the text.
  if (At() != 0) ++run_;
}

void TCodeJScriptHighlighter::ScanSlash() {
  ++run_;
  switch (At()) {
    case '*':
      kind_ = tkComment;
      // Set before the text is scanned, because ScanCommentText returns to rsNormal only when it
      // finds the end; otherwise the open state remains for the next line.
      range_ = rsBlockComment;
      ++run_;
      ScanCommentText();
      break;
    case '/':
      kind_ = tkComment;
      SkipToLineBreak();
      break;
    case '=':
      kind_ = tkSymbol;
      ++run_;
      break;
    // The slash has already been passed, so a lone "/" needs only its kind.
    default: kind_ = tkSymbol;
  }
}

// Continues a comment that an earlier token left open. The end of the text goes to ScanNull with
// range_ unchanged, so the comment stays open beyond it.
void TCodeJScriptHighlighter::ScanBlockComment() {
  if (At() == 0) {
    ScanNull();
    return;
  }
  kind_ = tkComment;
  // Checked before the step below, which would otherwise move past the star and miss an end mark
  // at the scan position.
  if (At() == '*' && At(1) == '/') {
    run_ += 2;
    range_ = rsNormal;
    return;
  }
  // Makes sure the token is not empty: on a carriage return or line feed ScanCommentText would
  // stop at once, and the scan would stay where it is.
  ++run_;
  ScanCommentText();
}

void TCodeJScriptHighlighter::ScanCommentText() {
  while (!IsLineBreak(At())) {
    if (At() == '*' && At(1) == '/') {
      run_ += 2;
      // The only place besides ScanBlockComment where the scanner closes a comment. Leaving the
      // loop at a line break keeps range_ as it was.
      range_ = rsNormal;
      return;
    }
    ++run_;
  }
}

void TCodeJScriptHighlighter::ScanUnknown() {
  kind_ = tkUnknown;
  // Advances by the byte count of the character rather than by one, so that a character of several
  // bytes is not split between tokens.
  run_ += CharBytes(line_ + run_);
}

void TCodeJScriptHighlighter::ScanSymbol() {
  kind_ = tkSymbol;
  ++run_;
}

void TCodeJScriptHighlighter::ScanOperator(std::string_view followers) {
  kind_ = tkSymbol;
  ++run_;
  // The followers are a set of single characters, not a sequence: with "-=>" the tokens "--", "-="
  // and "->" are each taken whole. At most one follower is taken, so "&&=" becomes "&&" and "=".
  if (At() != 0 && followers.find(static_cast<char>(At())) != std::string_view::npos) ++run_;
}

void TCodeJScriptHighlighter::ScanDot() {
  kind_ = tkSymbol;
  // Three dots form one symbol, while ".." gives two single ones. The second look ahead happens
  // only after a dot was found, so it does not read beyond the terminating zero.
  run_ += At(1) == '.' && At(2) == '.' ? 3 : 1;
}
