/*
 * Splits a line of Perl into coloured tokens. Each scan step marks the token's start and lets a
 * 256-entry table choose a method from the current byte; that method sets the token kind and moves
 * the scan position past the text it takes. Word-like text is measured as a run of word characters
 * and looked up by the sum of their codes in buckets shared by all instances. Operators go through
 * one matcher that tries a list of spellings in order. The table is filled from general to
 * specific, so its order matters, as does the order of the checks inside the word and number
 * methods.
 */
#include "editor/highlighters/highlighter_perl.h"

#include <cstring>

#include "editor/highlighters/highlighter_tables.h"

namespace {

using H = TCodePerlHighlighter;

// One more than the largest sum Hash gives for a listed word: "$FORMAT_LINE_BREAK_CHARACTERS" adds
// up to 2167, so sums 0 to 2167 need 2168 buckets. A new word with a larger sum calls for a larger
// count.
constexpr int kBucketCount = 2168;

// The sigil is part of the word, so "$INC" is not covered by "%INC" and "@INC". Entries must
// consist of characters IsRunChar accepts, because a lookup measures the text only as far as Hash
// reads. The kind given here is what the scanner reports for the word.
constexpr H::TWord kWords[] = {
    {"abs", H::tkKey}, {"accept", H::tkKey}, {"alarm", H::tkKey}, {"atan2", H::tkKey},
    {"bind", H::tkKey}, {"binmode", H::tkKey}, {"bless", H::tkKey}, {"caller", H::tkKey},
    {"chdir", H::tkKey}, {"chmod", H::tkKey}, {"chomp", H::tkKey}, {"chop", H::tkKey},
    {"chown", H::tkKey}, {"chr", H::tkKey}, {"chroot", H::tkKey}, {"close", H::tkKey},
    {"closedir", H::tkKey}, {"connect", H::tkKey}, {"cos", H::tkKey}, {"crypt", H::tkKey},
    {"dbmclose", H::tkKey}, {"dbmopen", H::tkKey}, {"defined", H::tkKey}, {"delete", H::tkKey},
    {"die", H::tkKey}, {"do", H::tkKey}, {"dump", H::tkKey}, {"each", H::tkKey},
    {"else", H::tkKey}, {"elsif", H::tkKey}, {"endgrent", H::tkKey}, {"endhostent", H::tkKey},
    {"endnetent", H::tkKey}, {"endprotoent", H::tkKey}, {"endpwent", H::tkKey},
    {"endservent", H::tkKey}, {"eof", H::tkKey}, {"eval", H::tkKey}, {"exec", H::tkKey},
    {"exists", H::tkKey}, {"exit", H::tkKey}, {"exp", H::tkKey}, {"fcntl", H::tkKey},
    {"fileno", H::tkKey}, {"flock", H::tkKey}, {"for", H::tkKey}, {"foreach", H::tkKey},
    {"fork", H::tkKey}, {"format", H::tkKey}, {"formline", H::tkKey}, {"getc", H::tkKey},
    {"getgrent", H::tkKey}, {"getgrgid", H::tkKey}, {"getgrnam", H::tkKey},
    {"gethostbyaddr", H::tkKey}, {"gethostbyname", H::tkKey}, {"gethostent", H::tkKey},
    {"getlogin", H::tkKey}, {"getnetbyaddr", H::tkKey}, {"getnetbyname", H::tkKey},
    {"getnetent", H::tkKey}, {"getpeername", H::tkKey}, {"getpgrp", H::tkKey},
    {"getppid", H::tkKey}, {"getpriority", H::tkKey}, {"getprotobyname", H::tkKey},
    {"getprotobynumber", H::tkKey}, {"getprotoent", H::tkKey}, {"getpwent", H::tkKey},
    {"getpwnam", H::tkKey}, {"getpwuid", H::tkKey}, {"getservbyname", H::tkKey},
    {"getservbyport", H::tkKey}, {"getservent", H::tkKey}, {"getsockname", H::tkKey},
    {"getsockopt", H::tkKey}, {"glob", H::tkKey}, {"gmtime", H::tkKey}, {"goto", H::tkKey},
    {"grep", H::tkKey}, {"hex", H::tkKey}, {"if", H::tkKey}, {"import", H::tkKey},
    {"index", H::tkKey}, {"int", H::tkKey}, {"ioctl", H::tkKey}, {"join", H::tkKey},
    {"keys", H::tkKey}, {"kill", H::tkKey}, {"last", H::tkKey}, {"lc", H::tkKey},
    {"lcfirst", H::tkKey}, {"length", H::tkKey}, {"link", H::tkKey}, {"listen", H::tkKey},
    {"local", H::tkKey}, {"localtime", H::tkKey}, {"log", H::tkKey}, {"lstat", H::tkKey},
    {"m", H::tkKey}, {"map", H::tkKey}, {"mkdir", H::tkKey}, {"msgctl", H::tkKey},
    {"msgget", H::tkKey}, {"msgrcv", H::tkKey}, {"msgsnd", H::tkKey}, {"my", H::tkKey},
    {"next", H::tkKey}, {"no", H::tkKey}, {"oct", H::tkKey}, {"open", H::tkKey},
    {"opendir", H::tkKey}, {"ord", H::tkKey}, {"pack", H::tkKey}, {"package", H::tkKey},
    {"pipe", H::tkKey}, {"pop", H::tkKey}, {"pos", H::tkKey}, {"print", H::tkKey},
    {"push", H::tkKey}, {"q", H::tkKey}, {"qq", H::tkKey}, {"quotemeta", H::tkKey},
    {"qw", H::tkKey}, {"qx", H::tkKey}, {"rand", H::tkKey}, {"read", H::tkKey},
    {"readdir", H::tkKey}, {"readlink", H::tkKey}, {"recv", H::tkKey}, {"redo", H::tkKey},
    {"ref", H::tkKey}, {"rename", H::tkKey}, {"require", H::tkKey}, {"reset", H::tkKey},
    {"return", H::tkKey}, {"reverse", H::tkKey}, {"rewinddir", H::tkKey}, {"rindex", H::tkKey},
    {"rmdir", H::tkKey}, {"scalar", H::tkKey}, {"seek", H::tkKey}, {"seekdir", H::tkKey},
    {"select", H::tkKey}, {"semctl", H::tkKey}, {"semget", H::tkKey}, {"semop", H::tkKey},
    {"send", H::tkKey}, {"setgrent", H::tkKey}, {"sethostent", H::tkKey}, {"setnetent", H::tkKey},
    {"setpgrp", H::tkKey}, {"setpriority", H::tkKey}, {"setprotoent", H::tkKey},
    {"setpwent", H::tkKey}, {"setservent", H::tkKey}, {"setsockopt", H::tkKey},
    {"shift", H::tkKey}, {"shmctl", H::tkKey}, {"shmget", H::tkKey}, {"shmread", H::tkKey},
    {"shmwrite", H::tkKey}, {"shutdown", H::tkKey}, {"sin", H::tkKey}, {"sleep", H::tkKey},
    {"socket", H::tkKey}, {"socketpair", H::tkKey}, {"sort", H::tkKey}, {"splice", H::tkKey},
    {"split", H::tkKey}, {"sprintf", H::tkKey}, {"sqrt", H::tkKey}, {"srand", H::tkKey},
    {"stat", H::tkKey}, {"study", H::tkKey}, {"sub", H::tkKey}, {"substr", H::tkKey},
    {"symlink", H::tkKey}, {"syscall", H::tkKey}, {"sysread", H::tkKey}, {"system", H::tkKey},
    {"syswrite", H::tkKey}, {"tell", H::tkKey}, {"telldir", H::tkKey}, {"tie", H::tkKey},
    {"time", H::tkKey}, {"times", H::tkKey}, {"tr", H::tkKey}, {"truncate", H::tkKey},
    {"uc", H::tkKey}, {"ucfirst", H::tkKey}, {"umask", H::tkKey}, {"undef", H::tkKey},
    {"unless", H::tkKey}, {"unlink", H::tkKey}, {"unpack", H::tkKey}, {"unshift", H::tkKey},
    {"untie", H::tkKey}, {"use", H::tkKey}, {"utime", H::tkKey}, {"values", H::tkKey},
    {"vec", H::tkKey}, {"wait", H::tkKey}, {"waitpid", H::tkKey}, {"wantarray", H::tkKey},
    {"warn", H::tkKey}, {"while", H::tkKey}, {"write", H::tkKey},
    {"and", H::tkOperator}, {"cmp", H::tkOperator}, {"eq", H::tkOperator}, {"ge", H::tkOperator},
    {"gt", H::tkOperator}, {"le", H::tkOperator}, {"lt", H::tkOperator}, {"ne", H::tkOperator},
    {"not", H::tkOperator}, {"or", H::tkOperator}, {"xor", H::tkOperator},
    {"constant", H::tkPragma}, {"diagnostics", H::tkPragma}, {"integer", H::tkPragma},
    {"less", H::tkPragma}, {"locale", H::tkPragma}, {"sigtrap", H::tkPragma},
    {"strict", H::tkPragma}, {"subs", H::tkPragma}, {"vars", H::tkPragma},
    {"$ACCUMULATOR", H::tkVariable}, {"$ARG", H::tkVariable}, {"$ARGV", H::tkVariable},
    {"@ARGV", H::tkVariable}, {"$BASETIME", H::tkVariable}, {"$CHILD_ERROR", H::tkVariable},
    {"$DEBUGGING", H::tkVariable}, {"$EFFECTIVE_GROUP_ID", H::tkVariable},
    {"$EFFECTIVE_USER_ID", H::tkVariable}, {"$EGID", H::tkVariable}, {"$ENV", H::tkVariable},
    {"$ERRNO", H::tkVariable}, {"$EUID", H::tkVariable}, {"$EVAL_ERROR", H::tkVariable},
    {"$EXECUTABLE_NAME", H::tkVariable}, {"$FORMAT_FORMFEED", H::tkVariable},
    {"$FORMAT_LINE_BREAK_CHARACTERS", H::tkVariable}, {"$FORMAT_LINES_LEFT", H::tkVariable},
    {"$FORMAT_LINES_PER_PAGE", H::tkVariable}, {"$FORMAT_NAME", H::tkVariable},
    {"$FORMAT_PAGE_NUMBER", H::tkVariable}, {"$FORMAT_TOP_NAME", H::tkVariable},
    {"$GID", H::tkVariable}, {"%INC", H::tkVariable}, {"@INC", H::tkVariable},
    {"$INPLACE_EDIT", H::tkVariable}, {"$INPUT_LINE_NUMBER", H::tkVariable},
    {"$INPUT_RECORD_SEPARATOR", H::tkVariable}, {"$LAST_PAREN_MATCH", H::tkVariable},
    {"$LIST_SEPARATOR", H::tkVariable}, {"$MATCH", H::tkVariable},
    {"$MULTILINE_MATCHING", H::tkVariable}, {"$NR", H::tkVariable}, {"$OFMT", H::tkVariable},
    {"$ORS", H::tkVariable}, {"$OS_ERROR", H::tkVariable}, {"$OUTPUT_AUTOFLUSH", H::tkVariable},
    {"$OUTPUT_FIELD_SEPARATOR", H::tkVariable}, {"$PERL_VERSION", H::tkVariable},
    {"$PERLDB", H::tkVariable}, {"$PID", H::tkVariable}, {"$POSTMATCH", H::tkVariable},
    {"$PREMATCH", H::tkVariable}, {"$PROCESS_ID", H::tkVariable},
    {"$PROGRAM_NAME", H::tkVariable}, {"$REAL_GROUP_ID", H::tkVariable},
    {"$REAL_USER_ID", H::tkVariable}, {"$RS", H::tkVariable}, {"$SIG", H::tkVariable},
    {"$SUBSCRIPT_SEPARATOR", H::tkVariable}, {"$SUBSEP", H::tkVariable},
    {"$SYSTEM_FD_MAX", H::tkVariable}, {"$UID", H::tkVariable}, {"$WARNING", H::tkVariable},
};

// The characters of a word's hash run: "$", "%", digits, "@", letters and "_".
bool IsRunChar(unsigned char c) {
  // "@" comes directly before "A" in ASCII, so one range covers it and the capitals. The zero byte
  // fails every test, which is what ends a run at the end of the text.
  return c == '$' || c == '%' || IsDigit(c) || (c >= '@' && c <= 'Z') || c == '_' ||
         (c >= 'a' && c <= 'z') || c >= kFirstOtherByte;
}

// The sum of the run's character codes.
int Hash(const char* p, int& length) {
  // Different words can share a sum: "do" and "ne" both give 211, "my" and "tr" both 230. The sum
  // therefore only selects a bucket and cannot identify a word by itself. The length handed back
  // is that of the whole run, so "printf" is measured as six characters and not as "print" plus
  // one.
  int hash = 0, i = 0;
  for (unsigned char c; IsRunChar(c = static_cast<unsigned char>(p[i])); ++i) hash += c;
  length = i;
  return hash;
}

// Built on the first call and then shared by all highlighters; the language makes the
// initialization of a local static happen once, even with several threads.
const TKeywordBuckets& Buckets() {
  static const TKeywordBuckets buckets = [] {
    TKeywordBuckets words(kBucketCount, Hash, nullptr);
    for (const H::TWord& word : kWords) words.Add(word.word, word.kind);
    return words;
  }();
  return buckets;
}

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The characters that make "$" and one of them a special variable.
bool IsPunctuationVariable(unsigned char c) {
  // The second range also holds the digits, so "$1" counts as well as "$_" or "$&". "^" is left
  // out because ScanWord handles "$^" separately, with a third character.
  return (c >= '!' && c <= '+') || (c >= '-' && c <= '@') || c == '[' || c == '\\' ||
         c == ']' || c == '_' || c == '`' || c == '|' || c == '~';
}

}  // namespace

// Stays outside the unnamed namespace so that it is the type the class names as its friend;
// inside, it would be a different type without access to the private scan methods. Later Set calls
// replace earlier ones for the same byte.
struct TPerlScanTable : TCharScanTable<H> {
  TPerlScanTable() {
    // The default must come first, as it covers the full byte range and would wipe out entries set
    // before it. What keeps it are characters such as brackets, "," and ";", which become
    // one-character symbols.
    Set(0, 255, &H::ScanSingle);
    SetLineEndAndSpace();
    // "%" goes to the word method because it may start a name such as "%INC"; ScanWord itself
    // picks out the operator uses of "%" and of the letter "x".
    Set("$%_", &H::ScanWord);
    Set('@', 'Z', &H::ScanWord);
    Set('a', 'z', &H::ScanWord);
    Set(kFirstOtherByte, 255, &H::ScanWord);
    Set('0', '9', &H::ScanNumber);
    // A dot may begin a number, a range or a concatenation, and ScanNumber decides which from the
    // next character.
    Set(".", &H::ScanNumber);
    Set("#", &H::ScanComment);
    Set("\"", &H::ScanDoubleQuoted);
    Set("'", &H::ScanSingleQuoted);
    Set("&", &H::ScanAnd);
    Set("*", &H::ScanStar);
    Set("+", &H::ScanPlus);
    Set("-", &H::ScanMinus);
    Set("!", &H::ScanNot);
    Set("/", &H::ScanSlash);
    Set(":", &H::ScanColon);
    Set("<", &H::ScanLess);
    Set("=", &H::ScanEqual);
    Set(">", &H::ScanGreater);
    Set("^", &H::ScanCaret);
    Set("|", &H::ScanBar);
    Set("`", &H::ScanUnknown);
    Set(127, 127, &H::ScanUnknown);
  }
};

namespace {
const TPerlScanTable kScanTable;
}

TCodePerlHighlighter::TCodePerlHighlighter(QObject* owner)
    : TCodeScanHighlighter(tkLineEnd, tkSpace, kFilterPerl, owner) {
  CommentAttri = NewAttribute(kAttrComment, fsItalic);
  IdentifierAttri = NewAttribute(kAttrIdentifier);
  InvalidAttri = NewAttribute(kAttrIllegalChar);
  KeyAttri = NewAttribute(kAttrReservedWord, fsBold);
  NumberAttri = NewAttribute(kAttrNumber);
  OperatorAttri = NewAttribute(kAttrOperator);
  PragmaAttri = NewAttribute(kAttrPragma, fsBold);
  SpaceAttri = NewAttribute(kAttrSpace, 0, clWindow);
  StringAttri = NewAttribute(kAttrString);
  SymbolAttri = NewAttribute(kAttrSymbol);
  VariableAttri = NewAttribute(kAttrVariable, fsBold);
  // The list is positional and must follow the order of TPerlTokenKind: the null stands at
  // tkLineEnd, and InvalidAttri at tkUnknown, just before tkVariable. Inserting a kind in the enum
  // means inserting its attribute here at the same place.
  SetKindStyles({CommentAttri, IdentifierAttri, KeyAttri, nullptr, NumberAttri, OperatorAttri,
                 PragmaAttri, SpaceAttri, StringAttri, SymbolAttri, InvalidAttri,
                 VariableAttri});
  SetRoleAttributes(
      {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri, SymbolAttri});
  FinishConstruction();
}

TCharSet TCodePerlHighlighter::GetIdentifierChars() const {
  TCharSet set;
  // Uses the same test as Hash, so the editor's idea of an identifier includes "$", "%" and "@"
  // just as the word lookup does. The counter is an int because an unsigned char would wrap after
  // 255 and the loop would not end.
  for (int c = 0; c < 256; ++c)
    set[static_cast<size_t>(c)] = IsRunChar(static_cast<unsigned char>(c));
  return set;
}

std::string TCodePerlHighlighter::GetSampleSource() const {
  return "#!/bin/perl\r\n"
         "require \"cgi-lib.pl\";\r\n"
         "use sigtrap;\r\n"
         "do 'envars.pl';\r\n"
         "$_ = $input; # the input line\r\n"
         "sub WaitFor {\r\n"
         "  my ($name) = @_;\r\n"
         "  while ($ENV{$name} ne \"ready\") {\r\n"
         "    sleep 1;\r\n"
         "  }\r\n"
         "}";
}

// The span refers to the static table itself, so it stays valid for the whole run of the program
// and nothing is copied.
std::span<const H::TWord> TCodePerlHighlighter::Words() { return kWords; }

int TCodePerlHighlighter::IdentifierKindAt(const char* p, int& length) {
  bool tooBig = false;
  // A missing entry simply means an ordinary identifier, so the tooBig result needs no handling of
  // its own.
  const TKeywordBuckets::TEntry* entry = Buckets().Find(p, length, tooBig);
  return entry ? entry->kind : tkIdentifier;
}

void TCodePerlHighlighter::ScanNextToken() {
  // Must be set before the dispatch: the scan methods move run_, and ScanDoubleQuoted uses
  // tokenStart_ as the limit when it counts backslashes.
  tokenStart_ = run_;
  kScanTable.Run(*this, At());
}

void TCodePerlHighlighter::ScanWord() {
  const unsigned char c = At();
  // Tested before the word lookup, which would otherwise read "$_" as a run and, for "$&", stop
  // after the "$" alone.
  if (c == '$' && IsPunctuationVariable(At(1))) {
    kind_ = tkVariable;
    run_ += 2;
    return;
  }
  if (c == '$' && At(1) == '^') {
    // Takes three characters, as in "$^W". Reading At(2) stays within the line because At(1) is
    // known to be "^" and so is not the terminator. With another letter the code falls through,
    // and the "$" is looked up as a word by itself.
    if (std::string_view("ADFILPTWX").find(static_cast<char>(At(2))) != std::string_view::npos &&
        At(2) != 0) {
      kind_ = tkVariable;
      run_ += 3;
      return;
    }
    if (IsLineBreak(At(2))) {
      kind_ = tkVariable;
      run_ += 2;
      return;
    }
  }
  // Must precede the lookup, since both characters are also word characters: "x=3" yields the
  // symbol "x=" and then a number, while "xor" and "%INC" go on to the lookup. At a line break
  // neither form matches, and ScanSymbol takes the single character.
  if ((c == '%' || c == 'x') && (IsLineBreak(At(1)) || At(1) == '=')) {
    ScanSymbol({"%=", "x="});
    return;
  }
  int length = 0;
  // The kind is settled from the run before the position moves. Bytes the table sends here are run
  // characters, so the length is at least one and the scan advances. For "$ENV{" the run is
  // "$ENV", length 4, a variable; the brace is left for the next token.
  kind_ = IdentifierKindAt(line_ + run_, length);
  run_ += length;
  while (NameChars()[At()]) ++run_;
}

void TCodePerlHighlighter::ScanNumber() {
  if (At() == '.') {
    // The longer form is listed first so that "..." is not split into ".." and ".".
    if (At(1) == '.') {
      ScanSymbol({"...", ".."});
      return;
    }
    // A dot before a letter or underscore joins strings and does not start a number, so it becomes
    // a lone "." symbol; ".=" is taken whole.
    if (At(1) == '=' || IsLetter(At(1)) || At(1) == '_') {
      ScanSymbol({".="});
      return;
    }
  }
  kind_ = tkNumber;
  ++run_;
  for (unsigned char c; (c = At()) != 0; ++run_) {
    if (c == '.') {
      // Two dots end the number, so "1..5" gives "1", ".." and "5", whereas "1.5" stays one token.
      if (At(1) == '.') return;
    } else if (c == '-') {
      // A minus belongs to the number only straight after an exponent letter: "1e-5" is one token,
      // "3-1" stops after the "3". Looking back one character is valid because the first one has
      // already been passed.
      const unsigned char previous = static_cast<unsigned char>(line_[run_ - 1]);
      if (previous != 'e' && previous != 'E') return;
    } else if (!IsHexDigit(c) && c != 'X' && c != 'x' && c != '_') {
      return;
    }
  }
}

void TCodePerlHighlighter::ScanComment() {
  kind_ = tkComment;
  SkipToLineBreak();
}

void TCodePerlHighlighter::ScanDoubleQuoted() {
  kind_ = tkString;
  // With three quotes in a row the scan moves to the third and treats it as the opening one, so
  // the first two are not taken as an empty string. A plain "" does not meet this test and closes
  // in the loop below with length 2.
  if (At(1) == '"' && At(2) == '"') run_ += 2;
  while (!IsLineBreak(At())) {
    ++run_;
    if (At() != '"') continue;
    // A quote closes the string only after an even number of backslashes: one backslash escapes
    // the quote, while two are an escaped backslash followed by a real closing quote. The count
    // stops at the token's first character, so text before the string cannot influence it. Without
    // a closing quote the token ends at the line break.
    int backslashes = 0;
    while (run_ - 1 - backslashes > tokenStart_ && line_[run_ - 1 - backslashes] == '\\')
      ++backslashes;
    if (backslashes % 2 == 0) {
      ++run_;
      return;
    }
  }
}

void TCodePerlHighlighter::ScanSingleQuoted() {
  kind_ = tkString;
  // Steps over the opening quote first, since the loop would otherwise take it for the closing
  // one. An unclosed string ends at the line break.
  ++run_;
  while (!IsLineBreak(At())) {
    if (At() == '\'') {
      ++run_;
      return;
    }
    ++run_;
  }
}

void TCodePerlHighlighter::ScanSymbol(std::initializer_list<std::string_view> forms) {
  kind_ = tkSymbol;
  // The first match wins, so a form must stand before any shorter form it begins with: with "**"
  // ahead of "**=", the latter would be split. For "<<=" the form "<=>" fails at the second
  // character and "<<=" then takes three. strncmp stops at the terminator, so a form longer than
  // the rest of the line just fails to match.
  for (std::string_view form : forms) {
    if (std::strncmp(line_ + run_, form.data(), form.size()) == 0) {
      run_ += static_cast<int>(form.size());
      return;
    }
  }
  // Reached when no form fits or the list is empty, as for ScanSingle; taking one character keeps
  // the scan moving.
  ++run_;
}
