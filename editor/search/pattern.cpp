// The pattern object: expression, modifiers, syntax lists, searching and group positions.
#include "editor/search/pattern.h"

#include <algorithm>

#include "editor/search/pattern_program.h"
#include "editor/search/searchletters.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

// Entry i belongs to letter i of kModifierLetters and to index i + 1 of GetModifierFlag and
// SetModifierFlag, so both tables must keep one order: "g" is found at 3, which picks pmGreedy.
constexpr int kModifierBits[] = {pmIgnoreCase, pmRussianRanges, pmSingleLine,
                                 pmGreedy,     pmMultiLine,     pmExtended};
constexpr std::string_view kModifierLetters = "irsgmx";

const char* ErrorText(int code) {
  switch (code) {
    case 0:
      return "No errors";
    case 100:
      return "TPattern(comp): Null Argument";
    case 101:
      return "TPattern(comp): Regexp Too Big";
    case 102:
      return "TPattern(comp): ParseReg Too Many ()";
    case 103:
    case 104:
      return "TPattern(comp): ParseReg Unmatched ()";
    case 105:
      return "TPattern(comp): ParseReg Junk On End";
    case 106:
      return "TPattern(comp): *+ Operand Could Be Empty";
    case 107:
      return "TPattern(comp): Nested *?+";
    case 108:
      return "TPattern(comp): Bad Hex Digit";
    case 109:
      return "TPattern(comp): Invalid [] Range";
    case 110:
      return "TPattern(comp): Parse Atom Trailing \\";
    case 111:
      return "TPattern(comp): No Hex Code After \\x";
    case 112:
      return "TPattern(comp): Hex Code After \\x Is Too Big";
    case 113:
      return "TPattern(comp): Unmatched []";
    case 114:
      return "TPattern(comp): Internal Urp";
    case 115:
      return "TPattern(comp): ?+*{ Follows Nothing";
    case 116:
      return "TPattern(comp): Trailing \\";
    case 119:
      return "TPattern(comp): RarseAtom Internal Disaster";
    case 122:
      return "TPattern(comp): BRACES Argument Too Big";
    case 124:
      return "TPattern(comp): BRACE Min Param Greater then Max";
    case 125:
      return "TPattern(comp): Unclosed (?#Comment)";
    case 126:
      return "TPattern(comp): If you want take part in beta-testing BRACES '{min,max}' and "
             "non-greedy ops '*?', '+?', '?\?' for complex cases - remove '.' from "
             "{.$DEFINE ComplexBraces}";
    case 127:
      return "TPattern(comp): Urecognized Modifier";
    case 128:
      return "TPattern(comp): LinePairedSeparator must countain two different chars or no chars "
             "at all";
    case 1000:
      return "TPattern(exec): RegRepeat Called Inappropriately";
    case 1001:
      return "TPattern(exec): MatchPrim Memory Corruption";
    case 1002:
      return "TPattern(exec): MatchPrim Corrupted Pointers";
    case 1003:
      return "TPattern(exec): Not Assigned Expression Property";
    case 1004:
      return "TPattern(exec): Corrupted Program";
    case 1005:
      return "TPattern(exec): No Input String Specified";
    case 1006:
      return "TPattern(exec): Offset Must Be Greater Then 0";
    case 1007:
      return "TPattern(exec): ExecNext Without Exec[Pos]";
    case 1008:
      return "TPattern(exec): GetInputString Without InputString";
    case 1011:
      return "TPattern(dump): Corrupted Opcode";
    case 1014:
      return "TPattern(exec): Loop Stack Exceeded";
    case 1015:
      return "TPattern(exec): Loop Without LoopEntry !";
    case TPattern::kStepBudgetError:
      return "TPattern(exec): Step Budget Exhausted";
    case TPattern::kCancelledError:
      return "TPattern(exec): Search Cancelled";
    case 2000:
      return "TPattern(misc): Bad p-code imported";
    default:
      return "Unknown error";
  }
}

}  // namespace

EPattern PatternError(int code, int position) {
  std::string message = ErrorText(code);
  if (code < 1000) message += " (pos " + std::to_string(position) + ")";
  return EPattern(code, position, message);
}

TPattern::TPattern() : invertCaseFunc_(&TPattern::SwapLetterCase) {
  syntax_.invertCase = invertCaseFunc_;
}

// Defined here, where TPatternProgram is a complete type, because the unique_ptr that holds it
// needs that to delete it.
TPattern::~TPattern() = default;

char32_t TPattern::SwapLetterCase(char32_t c) { return CaseSwapped(c); }

void TPattern::SetExpression(std::string_view text) {
  if (text == expression_ && program_) return;
  expression_ = text;
  DropProgram();
}

// lastStart_ was learned with the old program, so it must go with it.
void TPattern::DropProgram() {
  program_.reset();
  lastStart_.reset();
}

void TPattern::Compile() {
  if (expression_.empty()) RaiseError(1003);
  DropProgram();
  compileErrorPos_ = 0;
  try {
    // When CompilePattern throws, the assignment does not happen: program_ stays null after the
    // DropProgram above, and the next search tries to compile again.
    program_ = std::make_unique<TPatternProgram>(CompilePattern(expression_, syntax_));
  } catch (const EPattern& e) {
    lastError_ = e.ErrorNumber();
    compileErrorPos_ = e.ErrorPosition();
    throw;
  }
}

bool TPattern::GetModifierFlag(int index) const {
  if (index < 1 || index > 6) RaiseError(1013);
  return (syntax_.modifiers & kModifierBits[index - 1]) != 0;
}

void TPattern::SetModifierFlag(int index, bool on) {
  if (index < 1 || index > 6) RaiseError(1013);
  const int bit = kModifierBits[index - 1];
  syntax_.modifiers = on ? (syntax_.modifiers | bit) : (syntax_.modifiers & ~bit);
}

// Works on a copy, so that a bad letter late in the list leaves modifiers as it was. A '-' holds
// for all letters after it: from 14, "i-gs" gives 15, then 7, then 3.
bool TPattern::ApplyModifierLetters(std::string_view letters, int& modifiers) {
  int result = modifiers;
  bool clearing = false;
  for (char c : letters) {
    if (c == '-') {
      clearing = true;
      continue;
    }
    std::size_t index = kModifierLetters.find(wintext::AsciiLower(c));
    if (index == std::string_view::npos) return false;
    result = clearing ? (result & ~kModifierBits[index]) : (result | kModifierBits[index]);
  }
  modifiers = result;
  return true;
}

void TPattern::SetSpaceCharList(std::string_view chars) {
  // The list is built into the program, and PrepareProgram compares only the modifiers, so the
  // setter itself must drop the program.
  syntax_.spaceChars = chars;
  DropProgram();
}

void TPattern::SetWordCharList(std::string_view chars) {
  syntax_.wordChars = chars;
  DropProgram();
}

void TPattern::SetLineSeparatorList(std::string_view chars) {
  syntax_.lineSeparators = chars;
  DropProgram();
}

std::string TPattern::LinePairedSeparator() const {
  if (!syntax_.pairAssigned) return {};
  return {syntax_.pairHead, syntax_.pairTail};
}

void TPattern::SetLinePairedSeparator(std::string_view pair) {
  if (pair.empty()) {
    if (!syntax_.pairAssigned) return;
    syntax_.pairAssigned = false;
  } else {
    // Checked before a field changes, so that a rejected pair such as "\r\r" leaves the old one in
    // force.
    if (pair.size() != 2 || pair[0] == pair[1]) RaiseError(128);
    if (syntax_.pairAssigned && syntax_.pairHead == pair[0] && syntax_.pairTail == pair[1]) return;
    syntax_.pairAssigned = true;
    syntax_.pairHead = pair[0];
    syntax_.pairTail = pair[1];
  }
  DropProgram();
}

void TPattern::SetInvertCaseFunc(TInvertCaseFunc func) {
  invertCaseFunc_ = func;
  // The compiler takes a null function as SwapLetterCase. It compares caseless literals by full
  // folding only with that function; any other one pairs letters by its own result.
  syntax_.invertCase = func;
  DropProgram();
}

void TPattern::SetStepBudget(std::int64_t steps) { stepBudget_ = std::max<std::int64_t>(steps, 1); }

void TPattern::SetCancelFlag(const std::atomic<bool>* flag) { cancel_ = flag; }

// The groups point into input_, whose buffer the assignment may move, and lastStart_ holds for the
// old text only, so neither may outlive that text.
void TPattern::SetInputString(std::string_view text) {
  groupStart_.fill(nullptr);
  groupEnd_.fill(nullptr);
  input_ = text;
  hasInput_ = true;
  lastStart_.reset();
}

bool TPattern::Exec(std::string_view text) {
  SetInputString(text);
  return ExecFrom(1);
}

bool TPattern::ExecPos(int offset) { return ExecFrom(offset); }

bool TPattern::ExecNext() {
  // Goes on from the match held in group 0; with none, as after SetInputString, it raises 1007
  // instead of starting at the top.
  if (!groupStart_[0] || !groupEnd_[0]) RaiseError(1007);
  // After an empty match the next search starts a character further.
  std::size_t end = static_cast<std::size_t>(groupEnd_[0] - input_.data());
  // An empty match at byte 0 of "éa" gives end 2, not 1, which would split the character. At the
  // end of a 3-byte input the added one makes end 4 and the offset 5, which ExecFrom turns down,
  // so a loop over the matches ends.
  if (groupEnd_[0] == groupStart_[0]) end = utf8::NextChar(input_, end) + (end == input_.size());
  const int offset = static_cast<int>(end) + 1;
  return ExecFrom(offset);
}

void TPattern::PrepareProgram() {
  // SetModifiers and SetModifierFlag change only the bits, so a program built under others is
  // found out here. A modifier switched and switched back between searches costs no new compile.
  if (program_ && program_->modifiers != syntax_.modifiers) DropProgram();
  if (!program_) Compile();
}

bool TPattern::ExecFrom(int offset) {
  // Cleared before the steps that may throw or return early, so that none of them leaves the
  // previous match readable.
  groupStart_.fill(nullptr);
  groupEnd_.fill(nullptr);
  PrepareProgram();
  if (!hasInput_) RaiseError(1005);
  if (offset < 1) RaiseError(1006);
  // Offset size + 1 is allowed, since an empty match may stand at the end: for "abc", 4 searches
  // the empty rest and 5 returns false.
  if (static_cast<std::size_t>(offset) > input_.size() + 1) return false;
  const char* begin = input_.data();
  try {
    return SearchPattern(*program_, TSearchLimits{stepBudget_, cancel_}, begin,
                         begin + input_.size(), begin + offset - 1, lastStart_, groupStart_,
                         groupEnd_);
  } catch (const EPattern& e) {
    // The matcher is handed the group arrays themselves, so whatever it set before throwing must
    // not pass for a match.
    groupStart_.fill(nullptr);
    groupEnd_.fill(nullptr);
    lastError_ = e.ErrorNumber();
    throw;
  }
}

bool TPattern::HasGroup(int n) const {
  return hasInput_ && n >= 0 && n < kGroupCount && groupStart_[n] && groupEnd_[n];
}

int TPattern::GetGroupStart(int n) const {
  // Pointers count from 0 and positions from 1: a group over bytes 2 to 4 starts at 3 and has
  // length 3. An empty group has length 0, and only a missing one -1.
  return HasGroup(n) ? static_cast<int>(groupStart_[n] - input_.data()) + 1 : -1;
}

int TPattern::GetGroupLength(int n) const {
  return HasGroup(n) ? static_cast<int>(groupEnd_[n] - groupStart_[n]) : -1;
}

std::string TPattern::GetErrorText(int code) { return ErrorText(code); }

void TPattern::RaiseError(int code) const {
  // lastError_ is mutable so that const methods such as GetModifierFlag can record the code before
  // the throw.
  lastError_ = code;
  throw PatternError(code, 0);
}
