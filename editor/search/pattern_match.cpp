// The search driver and the backtracking matcher of compiled pattern programs.
//
// The matcher does not recurse: every choice it makes (an alternative, a repetition count, a loop
// left or run once more) and every change it must undo when a choice fails (a group position, a
// loop counter) is an entry of a stack on the heap. A failure pops entries, undoing changes, until
// a choice has another way to try. So long inputs need memory, not machine stack; the step budget
// (shared by every attempt of one search) and a cap on the stack bound both time and memory.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

#include "editor/search/pattern_backtrack.h"
#include "editor/search/pattern_program.h"
#include "platform/text/utf8chars.h"

namespace {

using Byte = unsigned char;
using patternmatch::Entry;
using patternmatch::EntryStack;
using patternmatch::Kind;

constexpr int kLoopStackError = 1014;
// The backtracking stack may take this many bytes; beyond it the search ends in kLoopStackError.
constexpr std::size_t kMaxStackBytes = std::size_t{512} << 20;
// Steps between looks at the cancel flag, and match attempts between them.
constexpr std::int64_t kCancelCheckSteps = 1 << 16;
constexpr unsigned kCancelCheckAttempts = 1 << 10;

bool IsDigit(Byte c) { return c >= '0' && c <= '9'; }
bool IsBackRef(Byte op) { return op == OpBackRef || op == OpBackRefCI; }
bool IsContinuation(Byte c) { return (c & 0xC0) == 0x80; }

// A single-character node that takes a whole character; the others take one byte (see
// pattern_program.h).
bool TakesCharacter(Byte op) {
  return op == OpAnyChar || op == OpNonDigit || op == OpAnyButTiny || op == OpClass;
}

// The bytes of the character at `at` (at < end).
std::size_t CharBytes(const char* at, const char* end) {
  return static_cast<Byte>(*at) < 0x80 ? 1 : utf8::CharLength(std::string_view(at, end - at), 0);
}

// The class holds the character (beyond ASCII), before a negation.
bool InRanges(const Byte* operand, char32_t c) {
  const int count = ReadInt32(operand + kClassAsciiBytes + 1);
  const Byte* ranges = operand + kClassHeader;
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (c > static_cast<char32_t>(ReadInt32(ranges + 8 * mid + 4)))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < count && c >= static_cast<char32_t>(ReadInt32(ranges + 8 * lo));
}

bool HoldsByKind(Byte flags, char32_t c) {
  if (flags & (kClassLetters | kClassNonLetters))
    if (flags & (IsWordLetter(c) ? kClassLetters : kClassNonLetters)) return true;
  if (flags & (kClassSpaces | kClassNonSpaces))
    if (flags & (IsWhiteSpace(c) ? kClassSpaces : kClassNonSpaces)) return true;
  return false;
}

// A single-character repetition node, decoded.
struct Repetition {
  const Byte* operand;
  const Byte* next;
  std::int64_t min;
  std::int64_t max;
  bool lazy;
  bool unbounded;
  int nextChar;             // the first byte of a literal after the repetition, or -1
  const char* nextLiteral;  // that literal
  const char* nextLiteralEnd;
};

class Matcher {
 public:
  Matcher(const TPatternProgram& program, const TSearchLimits& limits, const char* begin,
          const char* end, TGroupPositions& starts, TGroupPositions& ends)
      : prog_(program),
        limits_(limits),
        begin_(begin),
        end_(end),
        starts_(starts),
        ends_(ends),
        maxEntries_(kMaxStackBytes / sizeof(Entry)) {}

  bool Search(const char* from, std::optional<std::ptrdiff_t>& literalsLastStart) {
    if (!literalsLastStart) literalsLastStart = LastStartByLiterals(from);
    const std::ptrdiff_t lastOffset =
        std::min<std::ptrdiff_t>(end_ - begin_ - prog_.minLength, *literalsLastStart);
    if (from - begin_ > lastOffset) return false;
    const char* const last = begin_ + lastOffset;  // no match can start after it
    if (prog_.anchored) return CharStartsAt(from) && TryAt(from);
    if (!prog_.leading.empty()) {
      const char* const stop = std::min(end_, last + prog_.leading.size());
      for (const char* p = from; (p = prog_.leading.Find(p, stop)); ++p)
        if (CharStartsAt(p) && TryAt(p)) return true;
      return false;
    }
    // The position after the last may be the input end, whose terminating zero is read.
    for (const char* p = from; (p = prog_.firstCharFinder.Find(p, last + 1)) <= last; ++p)
      if (CharStartsAt(p) && TryAt(p)) return true;
    return false;
  }

  std::string_view Input() const { return {begin_, static_cast<std::size_t>(end_ - begin_)}; }

  // A character starts at p (or p is the input end): a match never begins inside one.
  bool CharStartsAt(const char* p) const {
    return p == end_ || !IsContinuation(*p) ||
           utf8::CharStart(Input(), p - begin_) == static_cast<std::size_t>(p - begin_);
  }

 private:
  // An offset no match starts after by the literals every match contains: the last place of
  // each, or the place before `from` when one is missing from there on. Each literal is looked
  // for forward to its first place, then backward from the end, so the text is read once.
  std::ptrdiff_t LastStartByLiterals(const char* from) const {
    std::ptrdiff_t last = end_ - begin_;
    for (const TLiteralFinder& literal : prog_.required) {
      const char* first = literal.Find(from, end_);
      if (!first) return from - begin_ - 1;
      last = std::min(last, literal.FindLast(first, end_) - begin_);
    }
    return last;
  }

  [[noreturn]] static void Fail(int code) { throw PatternError(code, 0); }

  void CheckCancel() const {
    if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed))
      Fail(TPattern::kCancelledError);
  }

  bool TryAt(const char* p) {
    if (++attempts_ % kCancelCheckAttempts == 0) CheckCancel();
    scan_ = p;
    if (!Run(prog_.code.data())) {
      ResetAfterAttempt();
      return false;
    }
    starts_[0] = p;
    ends_[0] = scan_;
    return true;
  }

  // Matches from node p at the scan position. When it fails, the stack has undone what it
  // recorded; ResetAfterAttempt puts back the rest.
  bool Run(const Byte* p) {
    stack_.clear();
    choices_ = 0;
    for (;;) {
      if (++steps_ > limits_.stepBudget) Fail(TPattern::kStepBudgetError);
      if (steps_ % kCancelCheckSteps == 0) CheckCancel();
      p = Execute(p);
      if (p == Matched()) return true;
      if (!p && !(p = Backtrack())) return false;
    }
  }

  // The marker Execute returns when the match is complete.
  static const Byte* Matched() {
    static const Byte marker = OpEnd;
    return &marker;
  }

  static const Byte* Next(const Byte* p) {
    std::int32_t offset = ReadInt32(p + 1);
    return offset == 0 ? nullptr : p + offset;
  }

  // The node after a node that succeeded.
  static const Byte* Following(const Byte* next) {
    if (!next) Fail(1002);
    return next;
  }

  void Push(Kind kind, int index, const Byte* node, const char* pos, std::int64_t count) {
    if (stack_.size() >= maxEntries_) Fail(kLoopStackError);
    stack_.push_back({kind, static_cast<Byte>(index), static_cast<Byte>(loopIndex_),
                      node ? static_cast<std::int32_t>(node - code_) : 0, count, pos});
  }
  void PushChoice(Kind kind, int index, const Byte* node, const char* pos, std::int64_t count) {
    Push(kind, index, node, pos, count);
    ++choices_;
  }
  // Records a change for failures to undo. With no choice waiting, a failure ends the attempt,
  // which resets everything at once.
  void Record(Kind kind, int index, const char* pos, std::int64_t count) {
    if (choices_ == 0) {
      touched_ = true;
      return;
    }
    Push(kind, index, nullptr, pos, count);
  }
  const Byte* NodeOf(const Entry& e) const { return code_ + e.node; }

  // Records the loop state that a failure must put back before index's counter changes.
  void SaveLoop(int index) { Record(Kind::RestoreLoop, index, nullptr, counters_[index]); }

  void SetGroupPosition(Kind kind, int group, TGroupPositions& slots) {
    Record(kind, group, slots[group], 0);
    slots[group] = scan_;
  }

  // Puts back what an attempt changed without recording it.
  void ResetAfterAttempt() {
    if (!touched_) return;
    std::fill(starts_.begin() + 1, starts_.end(), nullptr);
    std::fill(ends_.begin() + 1, ends_.end(), nullptr);
    loopIndex_ = 0;
    touched_ = false;
  }

  // Undoes changes back to the newest choice and takes its next way: the node to go on with, or
  // nullptr when no choice is left.
  const Byte* Backtrack() {
    while (!stack_.empty()) {
      const Entry e = stack_.back();
      stack_.pop_back();
      if (e.kind >= Kind::NextBranch) --choices_;
      switch (e.kind) {
        case Kind::RestoreStart:
          starts_[e.index] = e.pos;
          break;
        case Kind::RestoreEnd:
          ends_[e.index] = e.pos;
          break;
        case Kind::RestoreLoop:
          counters_[e.index] = e.count;
          loopIndex_ = e.loopIndex;
          break;
        case Kind::NextBranch:
          scan_ = e.pos;
          return Alternative(NodeOf(e));
        case Kind::RepeatFewer:
        case Kind::RepeatMore:
          if (const Byte* p = NextCount(e)) return p;
          break;
        case Kind::LeaveLoop:
          scan_ = e.pos;
          return Leave(NodeOf(e), e.index);
        case Kind::IterateLoop:
          scan_ = e.pos;
          return Iterate(NodeOf(e), e.index);
      }
    }
    return nullptr;
  }

  // The bytes the single-character node matches at `at` (< end), 0 when it does not match.
  std::size_t MatchLength(const Byte* node, const char* at, const char* end) const {
    const Byte* operand = node + kNodeHeader;
    const Byte c = static_cast<Byte>(*at);
    switch (*node) {
      case OpAnyChar:
        return CharBytes(at, end);
      case OpLiteral:
        return c == operand[4];
      case OpLiteralCI:
        return c == operand[4] || c == operand[5];
      case OpDigit:
        return IsDigit(c);
      case OpNonDigit:
        return IsDigit(c) ? 0 : CharBytes(at, end);
      case OpAnyOfTiny:
        return c == operand[0] || c == operand[1] || c == operand[2];
      case OpAnyButTiny:
        return c == operand[0] || c == operand[1] || c == operand[2] ? 0 : CharBytes(at, end);
      case OpAnyOfSet:
        return (operand[c >> 3] >> (c & 7)) & 1;
      case OpClass:
        return ClassLength(operand, at, end);
      default:
        Fail(1000);
    }
  }

  std::size_t ClassLength(const Byte* operand, const char* at, const char* end) const {
    const Byte c = static_cast<Byte>(*at);
    const Byte flags = operand[kClassAsciiBytes];
    const bool negated = flags & kClassNegated;
    if (c < 0x80) return ((operand[c >> 3] >> (c & 7)) & 1) != negated;
    const std::string_view rest(at, end - at);
    const char32_t cp = utf8::CharAt(rest, 0);
    bool holds = HoldsByKind(flags, cp) || InRanges(operand, cp);
    if (!holds && (flags & kClassCaseless)) {
      const char32_t other = prog_.invertCase(cp);
      holds = other < 0x80 ? (operand[other >> 3] >> (other & 7)) & 1 : InRanges(operand, other);
      // A letter with more forms than two (Greek sigma) is in the class when any of them is.
      if (!holds && HasMoreCaseForms(cp))
        for (const std::string& form : CaseForms(cp)) {
          const char32_t f = utf8::CharAt(form, 0);
          holds = holds || (f < 0x80 ? (operand[f >> 3] >> (f & 7)) & 1 : InRanges(operand, f));
        }
    }
    return holds != negated ? utf8::CharLength(rest, 0) : 0;
  }

  // The character that starts at p (< end_), or the one that ends there when before, is a word's.
  bool IsWordChar(const char* p, bool before) const {
    const Byte c = static_cast<Byte>(before ? p[-1] : *p);
    if (c < 0x80) return prog_.wordChars.test(c);
    const std::size_t at = before ? utf8::PrevChar(Input(), p - begin_) : p - begin_;
    return IsWordLetter(utf8::CharAt(Input(), at));
  }
  bool IsSeparator(const char* p) const { return prog_.lineSeparators.test(static_cast<Byte>(*p)); }
  // The paired separator starts at p.
  bool PairAt(const char* p) const {
    return prog_.pairAssigned && p + 1 < end_ && static_cast<Byte>(p[0]) == prog_.pairHead &&
           static_cast<Byte>(p[1]) == prog_.pairTail;
  }

  bool AtLineStart() const {
    if (scan_ == begin_) return true;
    const char* prev = scan_ - 1;
    if (prev > begin_ && PairAt(prev - 1)) return true;
    return IsSeparator(prev) && !(scan_ < end_ && PairAt(prev));
  }

  bool AtLineEnd() const {
    if (scan_ == end_ || PairAt(scan_)) return true;
    return IsSeparator(scan_) && !(scan_ > begin_ && PairAt(scan_ - 1));
  }

  // Length of group n's text, -1 when the group is incomplete.
  std::ptrdiff_t GroupLength(int n) const {
    if (!starts_[n] || !ends_[n] || ends_[n] < starts_[n]) return -1;
    return ends_[n] - starts_[n];
  }

  bool SameAsGroup(const char* at, int n, std::ptrdiff_t len, bool ignoreCase) const {
    if (end_ - at < len) return false;
    const char* group = starts_[n];
    if (!ignoreCase) return std::memcmp(at, group, len) == 0;
    // Character by character: the same, or the group's character in its other case.
    for (std::ptrdiff_t i = 0; i < len;) {
      const std::string_view rest(group + i, len - i);
      const std::size_t n = utf8::CharLength(rest, 0);
      if (std::memcmp(at + i, group + i, n) != 0) {
        const std::string other = utf8::CharText(prog_.invertCase(utf8::CharAt(rest, 0)));
        if (other.size() != n || std::memcmp(at + i, other.data(), n) != 0) return false;
      }
      i += static_cast<std::ptrdiff_t>(n);
    }
    return true;
  }

  // Runs node p: the node to go on with, nullptr when p fails, Matched() at the end.
  const Byte* Execute(const Byte* p) {
    const Byte* next = Next(p);
    const Byte* operand = p + kNodeHeader;
    switch (*p) {
      case OpEnd:
        return Matched();
      case OpLineStart:
        if (scan_ != begin_) return nullptr;
        break;
      case OpLineEnd:
        if (scan_ != end_) return nullptr;
        break;
      case OpLineStartML:
        if (!AtLineStart()) return nullptr;
        break;
      case OpLineEndML:
        if (!AtLineEnd()) return nullptr;
        break;
      case OpAnyCharML:
        if (scan_ == end_ || IsSeparator(scan_) || PairAt(scan_)) return nullptr;
        scan_ += CharBytes(scan_, end_);
        break;
      case OpAnyChar:
      case OpDigit:
      case OpNonDigit:
      case OpAnyOfTiny:
      case OpAnyButTiny:
      case OpAnyOfSet:
      case OpClass: {
        const std::size_t length = scan_ == end_ ? 0 : MatchLength(p, scan_, end_);
        if (!length) return nullptr;
        scan_ += length;
        break;
      }
      case OpLiteral: {
        std::int32_t len = ReadInt32(operand);
        if (end_ - scan_ < len || std::memcmp(scan_, operand + 4, len) != 0) return nullptr;
        scan_ += len;
        break;
      }
      case OpLiteralCI: {
        const std::int32_t len = ReadInt32(operand);
        const std::int32_t folding = ReadInt32(operand + 4 + 2 * len);
        if (folding < 0) {  // by the caller's case function: as long as the literal
          const auto* text = reinterpret_cast<const char*>(operand + 4);
          if (end_ - scan_ < len || !SameInEitherCase(scan_, text, text + len, len)) return nullptr;
          scan_ += len;
          break;
        }
        // Compared by folding: the input may be longer or shorter than the literal.
        const std::size_t matched =
            FoldedMatchLength({scan_, static_cast<std::size_t>(end_ - scan_)},
                              prog_.foldings[static_cast<std::size_t>(folding)]);
        if (matched == std::string_view::npos) return nullptr;
        scan_ += matched;
        break;
      }
      case OpBackRef:
      case OpBackRefCI: {
        std::ptrdiff_t len = GroupLength(operand[0]);
        if (len < 0 || !SameAsGroup(scan_, operand[0], len, *p == OpBackRefCI)) return nullptr;
        scan_ += len;
        break;
      }
      case OpWordBoundary:
      case OpNonWordBoundary: {
        bool before = scan_ > begin_ && IsWordChar(scan_, true);
        bool after = scan_ < end_ && IsWordChar(scan_, false);
        if ((before != after) != (*p == OpWordBoundary)) return nullptr;
        break;
      }
      case OpBack:
      case OpNothing:
      case OpComment:
        break;
      case OpBranch:
        return Alternative(p);
      case OpStar:
      case OpPlus:
      case OpBraces:
      case OpStarLazy:
      case OpPlusLazy:
      case OpBracesLazy:
        return Repeat(p);
      case OpLoopEntry:
        return LoopEntry(Following(next));
      case OpLoop:
      case OpLoopLazy:
        return Loop(p, next);
      default:
        if (IsGroupOpen(*p))
          SetGroupPosition(Kind::RestoreStart, *p - OpGroupOpen, starts_);
        else if (IsGroupClose(*p))
          SetGroupPosition(Kind::RestoreEnd, *p - OpGroupClose, ends_);
        else
          Fail(1001);
    }
    return Following(next);
  }

  // Takes the alternative of branch p; the alternatives after it wait on the stack. A branch not
  // followed by another is the last alternative, or the only one.
  const Byte* Alternative(const Byte* p) {
    const Byte* next = Next(p);
    if (next && *next == OpBranch) PushChoice(Kind::NextBranch, 0, next, scan_, 0);
    return p + kNodeHeader;
  }

  static Repetition Decode(const Byte* p) {
    const Byte op = *p;
    const bool braces = op == OpBraces || op == OpBracesLazy;
    const Byte* next = Next(p);
    Repetition r;
    r.operand = p + kNodeHeader + (braces ? 8 : 0);
    r.next = next;
    r.min = braces ? ReadInt32(p + kNodeHeader) : (op == OpPlus || op == OpPlusLazy) ? 1 : 0;
    r.max = braces ? ReadInt32(p + kNodeHeader + 4) : INT_MAX;
    r.lazy = op == OpStarLazy || op == OpPlusLazy || op == OpBracesLazy;
    const Byte* after = next;
    while (after && (IsGroupOpen(*after) || IsGroupClose(*after) || *after == OpComment))
      after = Next(after);
    r.nextChar = -1;
    r.nextLiteral = nullptr;
    // A continuation byte may lie inside a character: only a byte that starts one is looked for.
    if (after && *after == OpLiteral && !IsContinuation(after[kNodeHeader + 4])) {
      r.nextChar = after[kNodeHeader + 4];
      r.nextLiteral = reinterpret_cast<const char*>(after + kNodeHeader + 4);
      r.nextLiteralEnd = r.nextLiteral + ReadInt32(after + kNodeHeader);
    }
    r.unbounded = r.max >= kMaxRepeat;
    return r;
  }

  // Characters per repetition of the operand: 1 (one byte or one character), or the length of a
  // back-referenced group (-1 when it is incomplete).
  std::ptrdiff_t StepOf(const Byte* operand) const {
    return IsBackRef(*operand) ? GroupLength(operand[kNodeHeader]) : 1;
  }

  // The bytes the operand matches once more at `at`, 0 when it does not.
  std::size_t OperandAt(const Byte* operand, const char* at, std::ptrdiff_t step) const {
    if (IsBackRef(*operand))
      return SameAsGroup(at, operand[kNodeHeader], step, *operand == OpBackRefCI) ? step : 0;
    return at < end_ ? MatchLength(operand, at, end_) : 0;
  }

  // Where the repetition that ends at `at` began its last run.
  const char* Back(const Byte* operand, const char* at, std::ptrdiff_t step) const {
    if (IsBackRef(*operand) || !TakesCharacter(*operand)) return at - step;
    return begin_ + utf8::PrevChar(Input(), at - begin_);
  }

  // Repeats the operand from `at` at most max times; the number of runs, and in stop where the
  // last ends. An operand that matches any character without bound stops at the input end after
  // counting the first min runs only.
  std::int64_t Count(const Byte* operand, const char* at, std::int64_t min, std::int64_t max,
                     std::ptrdiff_t step, const char*& stop) const {
    std::int64_t n = 0;
    if (IsBackRef(*operand)) {
      for (stop = at; n < max && OperandAt(operand, stop, step); stop += step) ++n;
      return n;
    }
    if (!TakesCharacter(*operand)) {
      const std::int64_t limit = std::min<std::int64_t>(max, end_ - at);
      const Byte* set = operand + kNodeHeader;
      switch (*operand) {
        case OpLiteral:
          while (n < limit && static_cast<Byte>(at[n]) == set[4]) ++n;
          break;
        case OpAnyOfSet:
          while (n < limit && (set[static_cast<Byte>(at[n]) >> 3] & (1 << (at[n] & 7)))) ++n;
          break;
        default:
          while (n < limit && MatchLength(operand, at + n, end_)) ++n;
          break;
      }
      stop = at + n;
      return n;
    }
    stop = at;
    if (*operand == OpAnyChar && max >= kMaxRepeat) {
      while (n < min && stop < end_) stop += CharBytes(stop, end_), ++n;
      if (n == min) stop = end_;
      return n;
    }
    for (std::size_t length; n < max && stop < end_ && (length = MatchLength(operand, stop, end_));
         stop += length)
      ++n;
    return n;
  }

  // A literal after the repetition could begin at `at`.
  static bool NextCharFits(const Repetition& r, const char* at) {
    return r.nextChar < 0 || static_cast<Byte>(*at) == r.nextChar;
  }

  // Goes on after the repetition, which ended at `at`.
  const Byte* After(const Repetition& r, const char* at) {
    scan_ = at;
    return Following(r.next);
  }

  const Byte* Repeat(const Byte* p) {
    const Repetition r = Decode(p);
    const char* start = scan_;
    const std::ptrdiff_t step = StepOf(r.operand);
    if (step <= 0) {
      // An incomplete group repeats no time; an empty one ends every count at the same place.
      if (step < 0 && r.min > 0) return nullptr;
      return NextCharFits(r, start) ? After(r, start) : nullptr;
    }
    if (r.min > (end_ - start) / step) return nullptr;  // too little input left for the minimum
    const char* stop = nullptr;
    if (r.nextChar >= 0 && !IsBackRef(*r.operand) &&
        !MatchLength(r.operand, r.nextLiteral, r.nextLiteralEnd)) {
      // The literal after the repetition cannot begin inside the run: only its end may be
      // followed by it, whether greedy or lazy.
      const std::int64_t count = Count(r.operand, start, r.max, r.max, 1, stop);
      return count >= r.min && NextCharFits(r, stop) ? After(r, stop) : nullptr;
    }
    if (r.lazy) {
      if (Count(r.operand, start, r.min, r.min, step, stop) < r.min) return nullptr;
      return Lazy(r, p, stop, r.min, step);
    }
    if (Count(r.operand, start, r.min, r.max, step, stop) < r.min) return nullptr;
    const char* shortest = start;
    if (r.min > 0) Count(r.operand, start, r.min, r.min, step, shortest);
    return Greedy(r, p, shortest, stop, step);
  }

  // Tries the ends from `at` back to the shortest (the others wait on the stack).
  const Byte* Greedy(const Repetition& r, const Byte* node, const char* shortest, const char* at,
                     std::ptrdiff_t step) {
    if (at < shortest) return nullptr;
    if (r.nextChar >= 0 && !IsBackRef(*r.operand)) {
      // The literal's first byte starts a character, so every place it is found is a run's end.
      const void* hit = memrchr(shortest, r.nextChar, static_cast<std::size_t>(at - shortest + 1));
      if (!hit) return nullptr;
      at = static_cast<const char*>(hit);
    } else {
      while (at >= shortest && !NextCharFits(r, at)) {
        if (at == shortest) return nullptr;
        at = Back(r.operand, at, step);
      }
    }
    if (at > shortest) PushChoice(Kind::RepeatFewer, 0, node, at, shortest - begin_);
    return After(r, at);
  }

  // Tries the ends from `at` (after n runs) on, one run of the operand at a time.
  const Byte* Lazy(const Repetition& r, const Byte* node, const char* at, std::int64_t n,
                   std::ptrdiff_t step) {
    if (*r.operand == OpAnyChar && r.nextChar >= 0 && r.unbounded) {
      const void* hit = std::memchr(at, r.nextChar, end_ - at + 1);
      if (!hit) return nullptr;
      at = static_cast<const char*>(hit);
    }
    while (!NextCharFits(r, at)) {
      const std::size_t length = n < r.max ? OperandAt(r.operand, at, step) : 0;
      if (!length) return nullptr;
      at += length;
      ++n;
    }
    if (n < r.max) PushChoice(Kind::RepeatMore, 0, node, at, n);
    return After(r, at);
  }

  // The end after the one a repetition's entry tried: one run shorter when greedy, one longer
  // when lazy.
  const Byte* NextCount(const Entry& e) {
    const Byte* node = NodeOf(e);
    const Repetition r = Decode(node);
    const std::ptrdiff_t step = StepOf(r.operand);
    if (e.kind == Kind::RepeatFewer)
      return Greedy(r, node, begin_ + e.count, Back(r.operand, e.pos, step), step);
    if (e.count >= r.max) return nullptr;
    const std::size_t length = OperandAt(r.operand, e.pos, step);
    if (!length) return nullptr;
    return Lazy(r, node, e.pos + length, e.count + 1, step);
  }

  // The loop's operand needs more input than is left.
  bool TooShortFor(const Byte* loop, std::int64_t count) const {
    const std::int64_t missing = ReadInt32(loop + kNodeHeader) - count;
    const std::int64_t operandMin = ReadInt32(loop + kNodeHeader + 12);
    return missing > 0 && operandMin > 0 && missing > (end_ - scan_) / operandMin;
  }

  const Byte* LoopEntry(const Byte* loop) {
    if (loopIndex_ >= kMaxLoopNesting) Fail(kLoopStackError);
    if (TooShortFor(loop, 0)) return nullptr;
    const int index = loopIndex_ + 1;
    SaveLoop(index);
    loopIndex_ = index;
    counters_[index] = 0;
    return loop;
  }

  // One more run of the loop's operand.
  const Byte* Iterate(const Byte* operand, int index) {
    SaveLoop(index);
    ++counters_[index];
    return operand;
  }

  // The rest of the expression after the loop.
  const Byte* Leave(const Byte* next, int index) {
    SaveLoop(index);
    loopIndex_ = index - 1;
    return Following(next);
  }

  const Byte* Loop(const Byte* p, const Byte* next) {
    if (loopIndex_ == 0) Fail(1015);
    const std::int64_t min = ReadInt32(p + kNodeHeader);
    const std::int64_t max = ReadInt32(p + kNodeHeader + 4);
    const Byte* operand = p - ReadInt32(p + kNodeHeader + 8);
    const int index = loopIndex_;
    const std::int64_t count = counters_[index];
    if (count < min) return TooShortFor(p, count) ? nullptr : Iterate(operand, index);
    if (count >= max) return Leave(next, index);
    if (*p == OpLoop) {
      PushChoice(Kind::LeaveLoop, index, next, scan_, 0);
      return Iterate(operand, index);
    }
    PushChoice(Kind::IterateLoop, index, operand, scan_, 0);
    return Leave(next, index);
  }

  const TPatternProgram& prog_;
  const TSearchLimits& limits_;
  const char* begin_;
  const char* end_;
  TGroupPositions& starts_;
  TGroupPositions& ends_;
  const std::size_t maxEntries_;
  const Byte* const code_ = prog_.code.data();
  const char* scan_ = nullptr;
  EntryStack stack_;
  unsigned attempts_ = 0;
  std::int64_t steps_ = 0;  // taken by every attempt of this search so far
  int loopIndex_ = 0;
  std::size_t choices_ = 0;  // choice entries on the stack
  bool touched_ = false;     // the attempt changed state it did not record
  std::int32_t counters_[kMaxLoopNesting + 1] = {};
};

}  // namespace

bool SearchPattern(const TPatternProgram& program, const TSearchLimits& limits, const char* begin,
                   const char* end, const char* from, std::optional<std::ptrdiff_t>& lastStart,
                   TGroupPositions& starts, TGroupPositions& ends) {
  starts.fill(nullptr);
  ends.fill(nullptr);
  return Matcher(program, limits, begin, end, starts, ends).Search(from, lastStart);
}
