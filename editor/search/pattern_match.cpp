// The search driver and the backtracking matcher of compiled pattern programs.
//
// The matcher does not recurse: every choice it makes (an alternative, a repetition count, a loop
// left or run once more) and every change it must undo when a choice fails (a group position, a
// loop counter) is an entry of a stack on the heap. A failure pops entries, undoing changes, until
// a choice has another way to try. So long inputs need memory, not machine stack; the step budget
// and a cap on the stack bound both time and memory.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

#include "editor/search/pattern_backtrack.h"
#include "editor/search/pattern_program.h"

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

// A single-character repetition node, decoded.
struct Repetition {
  const Byte* operand;
  const Byte* next;
  std::int64_t min;
  std::int64_t max;
  bool lazy;
  int nextChar;  // the character a literal after the repetition begins with, or -1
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
    if (prog_.anchored) return TryAt(from);
    if (!prog_.leading.empty()) {
      const char* const stop = std::min(end_, last + prog_.leading.size());
      for (const char* p = from; (p = prog_.leading.Find(p, stop)); ++p)
        if (TryAt(p)) return true;
      return false;
    }
    // The position after the last may be the input end, whose terminating zero is read.
    for (const char* p = from; (p = prog_.firstCharFinder.Find(p, last + 1)) <= last; ++p)
      if (TryAt(p)) return true;
    return false;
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
    std::int64_t steps = 0;
    for (;;) {
      if (++steps > limits_.stepBudget) Fail(TPattern::kStepBudgetError);
      if (steps % kCancelCheckSteps == 0) CheckCancel();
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

  Byte Invert(Byte c) const { return prog_.invertCase[c]; }

  // One character against a single-character node (scan position not at the end).
  bool MatchesOne(const Byte* node, Byte c) const {
    const Byte* operand = node + kNodeHeader;
    switch (*node) {
      case OpAnyChar:
        return true;
      case OpLiteral:
        return c == operand[4];
      case OpLiteralCI:
        return c == operand[4] || c == Invert(operand[4]);
      case OpDigit:
        return IsDigit(c);
      case OpNonDigit:
        return !IsDigit(c);
      case OpAnyOfTiny:
        return c == operand[0] || c == operand[1] || c == operand[2];
      case OpAnyButTiny:
        return c != operand[0] && c != operand[1] && c != operand[2];
      case OpAnyOfSet:
        return operand[c >> 3] & (1 << (c & 7));
      default:
        Fail(1000);
    }
  }

  bool IsWordChar(const char* p) const { return prog_.wordChars.test(static_cast<Byte>(*p)); }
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
    for (std::ptrdiff_t i = 0; i < len; ++i) {
      Byte in = static_cast<Byte>(at[i]), g = static_cast<Byte>(group[i]);
      if (in != g && in != Invert(g)) return false;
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
        ++scan_;
        break;
      case OpAnyChar:
      case OpDigit:
      case OpNonDigit:
      case OpAnyOfTiny:
      case OpAnyButTiny:
      case OpAnyOfSet:
        if (scan_ == end_ || !MatchesOne(p, static_cast<Byte>(*scan_))) return nullptr;
        ++scan_;
        break;
      case OpLiteral: {
        std::int32_t len = ReadInt32(operand);
        if (end_ - scan_ < len || std::memcmp(scan_, operand + 4, len) != 0) return nullptr;
        scan_ += len;
        break;
      }
      case OpLiteralCI: {
        std::int32_t len = ReadInt32(operand);
        if (end_ - scan_ < len) return nullptr;
        for (std::int32_t i = 0; i < len; ++i) {
          Byte c = operand[4 + i], in = static_cast<Byte>(scan_[i]);
          if (in != c && in != Invert(c)) return nullptr;
        }
        scan_ += len;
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
        bool before = scan_ > begin_ && IsWordChar(scan_ - 1);
        bool after = scan_ < end_ && IsWordChar(scan_);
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
    r.nextChar = after && *after == OpLiteral ? after[kNodeHeader + 4] : -1;
    return r;
  }

  // Characters per repetition of the operand: 1, or the length of a back-referenced group (-1
  // when it is incomplete).
  std::ptrdiff_t StepOf(const Byte* operand) const {
    return IsBackRef(*operand) ? GroupLength(operand[kNodeHeader]) : 1;
  }

  // The operand matches once more at `at`.
  bool OperandAt(const Byte* operand, const char* at, std::ptrdiff_t step) const {
    if (IsBackRef(*operand))
      return SameAsGroup(at, operand[kNodeHeader], step, *operand == OpBackRefCI);
    return at < end_ && MatchesOne(operand, static_cast<Byte>(*at));
  }

  // How often the operand repeats from `at`, at most max times.
  std::int64_t Count(const Byte* operand, const char* at, std::int64_t max,
                     std::ptrdiff_t step) const {
    if (IsBackRef(*operand)) {
      std::int64_t n = 0;
      for (const char* s = at; n < max && OperandAt(operand, s, step); s += step) ++n;
      return n;
    }
    const std::int64_t limit = std::min<std::int64_t>(max, end_ - at);
    const Byte* set = operand + kNodeHeader;
    std::int64_t n = 0;
    switch (*operand) {
      case OpAnyChar:
        return limit;
      case OpLiteral:
        while (n < limit && static_cast<Byte>(at[n]) == set[4]) ++n;
        return n;
      case OpAnyOfSet:
        while (n < limit && (set[static_cast<Byte>(at[n]) >> 3] & (1 << (at[n] & 7)))) ++n;
        return n;
      default:
        while (n < limit && MatchesOne(operand, static_cast<Byte>(at[n]))) ++n;
        return n;
    }
  }

  // A literal after the repetition could begin at `at`.
  static bool NextCharFits(const Repetition& r, const char* at) {
    return r.nextChar < 0 || static_cast<Byte>(*at) == r.nextChar;
  }

  // Goes on after n repetitions from start, with the scan position set.
  const Byte* After(const Repetition& r, const char* start, std::int64_t n, std::ptrdiff_t step) {
    scan_ = start + n * step;
    return Following(r.next);
  }

  const Byte* Repeat(const Byte* p) {
    const Repetition r = Decode(p);
    const char* start = scan_;
    const std::ptrdiff_t step = StepOf(r.operand);
    if (step <= 0) {
      // An incomplete group repeats no time; an empty one ends every count at the same place.
      if (step < 0 && r.min > 0) return nullptr;
      return NextCharFits(r, start) ? After(r, start, 0, 0) : nullptr;
    }
    if (r.min > (end_ - start) / step) return nullptr;  // too little input left for the minimum
    if (r.nextChar >= 0 && !IsBackRef(*r.operand) && !MatchesOne(r.operand, r.nextChar)) {
      // The literal after the repetition cannot begin inside the run: only its end may be
      // followed by it, whether greedy or lazy.
      const std::int64_t count = Count(r.operand, start, r.max, 1);
      return count >= r.min && NextCharFits(r, start + count) ? After(r, start, count, 1) : nullptr;
    }
    if (r.lazy) {
      if (Count(r.operand, start, r.min, step) < r.min) return nullptr;
      return Lazy(r, p, start, r.min, step);
    }
    const std::int64_t count = Count(r.operand, start, r.max, step);
    if (count < r.min) return nullptr;
    return Greedy(r, p, start, count, step);
  }

  // Tries the counts from n down to the minimum (the lower ones wait on the stack).
  const Byte* Greedy(const Repetition& r, const Byte* node, const char* start, std::int64_t n,
                     std::ptrdiff_t step) {
    if (n < r.min) return nullptr;
    if (r.nextChar >= 0 && step == 1) {
      const void* hit = memrchr(start + r.min, r.nextChar, static_cast<std::size_t>(n - r.min + 1));
      if (!hit) return nullptr;
      n = static_cast<const char*>(hit) - start;
    } else {
      while (n >= r.min && !NextCharFits(r, start + n * step)) --n;
      if (n < r.min) return nullptr;
    }
    if (n > r.min) PushChoice(Kind::RepeatFewer, 0, node, start, n);
    return After(r, start, n, step);
  }

  // Tries the counts from n upward, one repetition of the operand at a time.
  const Byte* Lazy(const Repetition& r, const Byte* node, const char* start, std::int64_t n,
                   std::ptrdiff_t step) {
    if (*r.operand == OpAnyChar && r.nextChar >= 0) {
      const char* last = start + std::min<std::int64_t>(r.max, end_ - start);
      const void* hit = std::memchr(start + n, r.nextChar, last - (start + n) + 1);
      if (!hit) return nullptr;
      n = static_cast<const char*>(hit) - start;
    }
    while (!NextCharFits(r, start + n * step)) {
      if (n >= r.max || !OperandAt(r.operand, start + n * step, step)) return nullptr;
      ++n;
    }
    if (n < r.max) PushChoice(Kind::RepeatMore, 0, node, start, n);
    return After(r, start, n, step);
  }

  // The count after the one a repetition's entry tried: one lower when greedy, one higher when
  // lazy.
  const Byte* NextCount(const Entry& e) {
    const Byte* node = NodeOf(e);
    const Repetition r = Decode(node);
    const std::ptrdiff_t step = StepOf(r.operand);
    if (e.kind == Kind::RepeatFewer) return Greedy(r, node, e.pos, e.count - 1, step);
    const char* at = e.pos + e.count * step;
    if (e.count >= r.max || !OperandAt(r.operand, at, step)) return nullptr;
    return Lazy(r, node, e.pos, e.count + 1, step);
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
