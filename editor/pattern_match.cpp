// The search driver and the backtracking matcher of compiled pattern programs.
#include <pthread.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "editor/pattern_program.h"

namespace {

using Byte = unsigned char;

// Raised both when recursion uses up the stack budget and when loops are nested too deeply.
constexpr int kLoopStackError = 1014;

// Stack bytes the matcher may use below the search driver: a quarter of the thread's stack, so
// that deep backtracking ends in the loop-stack error instead of a stack overflow.
std::ptrdiff_t StackBudget() {
  // Worked out once per thread, since threads can have different stack sizes. An 8 MiB stack gives
  // 2 MiB, stacks of 64 MiB and more give the 16 MiB cap, and a failed query leaves size at 0 and
  // gives 256 KiB.
  thread_local const std::ptrdiff_t budget = [] {
    constexpr std::size_t kUnknown = 256 * 1024, kCap = 16 * 1024 * 1024;
    std::size_t size = 0;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      pthread_attr_getstacksize(&attr, &size);
      pthread_attr_destroy(&attr);
    }
    return static_cast<std::ptrdiff_t>(size ? std::min(size / 4, kCap) : kUnknown);
  }();
  return budget;
}

// The difference between two of these addresses approximates the stack used between them, on a
// stack that grows downwards.
const char* FrameAddress() { return static_cast<const char*>(__builtin_frame_address(0)); }

bool IsDigit(Byte c) { return c >= '0' && c <= '9'; }

// Holds the state of one search. scan_ is the cursor shared by all the matching methods: after a
// success it stands at the end of the match, after a failure it may stand anywhere, so whoever
// tries another way must set it back first. Group positions go straight into the caller's arrays.
class Matcher {
 public:
  Matcher(const TPatternProgram& program, const char* begin, const char* end,
          TGroupPositions& starts, TGroupPositions& ends)
      : prog_(program), begin_(begin), end_(end), starts_(starts), ends_(ends) {}

  // Only the start positions are limited by from; begin_ remains the start of the text, so line
  // and word tests can look at characters before from.
  bool Search(const char* from) {
    stackTop_ = FrameAddress();
    budget_ = StackBudget();
    // A cheap rejection: text the match cannot do without is looked for before any backtracking
    // starts.
    if (!prog_.mustAppear.empty() && !Contains(from, prog_.mustAppear)) return false;
    if (prog_.anchored) return TryAt(from);
    // With a known first character, memchr jumps from one candidate to the next. The end is no
    // candidate here, as at least one character is needed.
    if (prog_.startChar >= 0) {
      for (const char* p = from; p < end_; ++p) {
        p = static_cast<const char*>(std::memchr(p, prog_.startChar, end_ - p));
        if (!p) return false;
        if (TryAt(p)) return true;
      }
      return false;
    }
    for (const char* p = from; p <= end_; ++p)
      if (prog_.firstChars.test(static_cast<Byte>(*p)) && TryAt(p)) return true;
    return false;
  }

 private:
  [[noreturn]] static void Fail(int code) { throw PatternError(code, 0); }

  bool Contains(const char* from, const std::string& text) const {
    return std::search(from, end_, text.begin(), text.end()) != end_;
  }

  // Group 0, the whole match, is set only on success. The other groups need no reset between start
  // positions, because Group puts the old values back when a match fails.
  bool TryAt(const char* p) {
    scan_ = p;
    if (!Match(prog_.code.data())) return false;
    starts_[0] = p;
    ends_[0] = scan_;
    return true;
  }

  // A node is an opcode byte followed by a 32-bit offset to the next node, counted from the node's
  // own start; 0 means that there is none.
  static const Byte* Next(const Byte* p) {
    std::int32_t offset = ReadInt32(p + 1);
    return offset == 0 ? nullptr : p + offset;
  }

  Byte Invert(Byte c) const { return prog_.invertCase[c]; }

  // One character against a single-character node (scan position not at the end).
  bool MatchesOne(const Byte* node, Byte c) const {
    const Byte* operand = node + kNodeHeader;
    switch (*node) {
      case OpAnyChar: return true;
      // The literal's first four bytes are its length, so operand[4] is its first character. Only
      // that one is compared, so a repeated literal has to be one character long.
      case OpLiteral: return c == operand[4];
      case OpLiteralCI: return c == operand[4] || c == Invert(operand[4]);
      case OpDigit: return IsDigit(c);
      case OpNonDigit: return !IsDigit(c);
      case OpAnyOfTiny: return c == operand[0] || c == operand[1] || c == operand[2];
      case OpAnyButTiny: return c != operand[0] && c != operand[1] && c != operand[2];
      // The set is a bitmap with one bit per byte value: for 'A' (65) it is bit 1 of byte 8.
      case OpAnyOfSet: return operand[c >> 3] & (1 << (c & 7));
      default: Fail(1000);
    }
  }

  bool IsWordChar(const char* p) const { return prog_.wordChars.test(static_cast<Byte>(*p)); }
  bool IsSeparator(const char* p) const {
    return prog_.lineSeparators.test(static_cast<Byte>(*p));
  }
  bool IsPairHead(const char* p) const {
    return static_cast<Byte>(*p) == prog_.pairHead;
  }
  bool IsPairTail(const char* p) const {
    return static_cast<Byte>(*p) == prog_.pairTail;
  }
  // The paired separator starts at p.
  bool PairAt(const char* p) const {
    // Both characters must lie inside the text, so a head as the last character is no pair.
    return prog_.pairAssigned && p + 1 < end_ && IsPairHead(p) && IsPairTail(p + 1);
  }

  // The position between the two halves of a pair is not a line start. With CR LF as the pair and
  // both as separators, "a\r\nb" has a line start at offset 3 but not at 2.
  bool AtLineStart() const {
    if (scan_ == begin_) return true;
    const char* prev = scan_ - 1;
    if (prev > begin_ && PairAt(prev - 1)) return true;
    return IsSeparator(prev) && !(scan_ < end_ && PairAt(prev));
  }

  // The mirror of AtLineStart: in "a\r\nb" the line ends at offset 1, before the pair, and not at
  // offset 2 inside it.
  bool AtLineEnd() const {
    if (scan_ == end_ || PairAt(scan_)) return true;
    return IsSeparator(scan_) && !(scan_ > begin_ && PairAt(scan_ - 1));
  }

  // Length of group n's text, -1 when the group is incomplete.
  std::ptrdiff_t GroupLength(int n) const {
    // The end can lie before the start when a loop enters a group again: the start is new, while
    // the end is still that of the previous pass. An empty group has length 0 and counts as
    // complete.
    if (!starts_[n] || !ends_[n] || ends_[n] < starts_[n]) return -1;
    return ends_[n] - starts_[n];
  }

  bool SameAsGroup(const char* at, int n, std::ptrdiff_t len, bool ignoreCase) const {
    // Tested first so that the comparisons below stay inside the text.
    if (end_ - at < len) return false;
    const char* group = starts_[n];
    if (!ignoreCase) return std::memcmp(at, group, len) == 0;
    for (std::ptrdiff_t i = 0; i < len; ++i) {
      Byte in = static_cast<Byte>(at[i]), g = static_cast<Byte>(group[i]);
      if (in != g && in != Invert(g)) return false;
    }
    return true;
  }

  // Follows the chain of nodes and returns true only at OpEnd, so a recursive call matches the
  // whole rest of the pattern and not just a part of it. Simple nodes advance in the loop;
  // recursion is used where a failure further on must be undone or another choice tried.
  bool Match(const Byte* p) {
    // Checked on every call, as each level of backtracking takes another stack frame.
    if (stackTop_ - FrameAddress() > budget_) Fail(kLoopStackError);
    for (;;) {
      if (!p) Fail(1002);
      const Byte* next = Next(p);
      const Byte* operand = p + kNodeHeader;
      switch (*p) {
        case OpEnd:
          return true;
        case OpLineStart:
          if (scan_ != begin_) return false;
          break;
        case OpLineEnd:
          if (scan_ != end_) return false;
          break;
        case OpLineStartML:
          if (!AtLineStart()) return false;
          break;
        case OpLineEndML:
          if (!AtLineEnd()) return false;
          break;
        case OpAnyCharML:
          if (scan_ == end_ || IsSeparator(scan_) || PairAt(scan_)) return false;
          ++scan_;
          break;
        case OpAnyChar:
        case OpDigit:
        case OpNonDigit:
        case OpAnyOfTiny:
        case OpAnyButTiny:
        case OpAnyOfSet:
          if (scan_ == end_ || !MatchesOne(p, static_cast<Byte>(*scan_))) return false;
          ++scan_;
          break;
        case OpLiteral: {
          std::int32_t len = ReadInt32(operand);
          if (end_ - scan_ < len || std::memcmp(scan_, operand + 4, len) != 0) return false;
          scan_ += len;
          break;
        }
        case OpLiteralCI: {
          std::int32_t len = ReadInt32(operand);
          if (end_ - scan_ < len) return false;
          for (std::int32_t i = 0; i < len; ++i) {
            Byte c = operand[4 + i], in = static_cast<Byte>(scan_[i]);
            if (in != c && in != Invert(c)) return false;
          }
          scan_ += len;
          break;
        }
        case OpBackRef:
        case OpBackRefCI: {
          std::ptrdiff_t len = GroupLength(operand[0]);
          // A reference to an incomplete group fails, while one to an empty group succeeds without
          // moving.
          if (len < 0 || !SameAsGroup(scan_, operand[0], len, *p == OpBackRefCI)) return false;
          scan_ += len;
          break;
        }
        case OpWordBoundary:
        case OpNonWordBoundary: {
          // Positions outside the text count as non-word, so the start of "cat" is a boundary:
          // before is false and after is true.
          bool before = scan_ > begin_ && IsWordChar(scan_ - 1);
          bool after = scan_ < end_ && IsWordChar(scan_);
          if ((before != after) != (*p == OpWordBoundary)) return false;
          break;
        }
        case OpBack:
        case OpNothing:
        case OpComment:
          break;
        case OpBranch: {
          // Every alternative but the last is tried recursively; the last one continues here.
          const char* save = scan_;
          while (next && *next == OpBranch) {
            // The alternative's chain leads on into the rest of the pattern, so a failure far
            // behind the branch still comes back here and tries the next alternative.
            if (Match(operand)) return true;
            scan_ = save;
            p = next;
            next = Next(p);
            operand = p + kNodeHeader;
          }
          // The last alternative has nothing to fall back on, so it continues in this loop and
          // costs no stack.
          next = operand;
          break;
        }
        case OpStar:
        case OpPlus:
        case OpBraces:
        case OpStarLazy:
        case OpPlusLazy:
        case OpBracesLazy:
          return Repeat(p, next);
        case OpLoopEntry:
          return LoopEntry(next);
        case OpLoop:
        case OpLoopLazy:
          return Loop(p, next);
        default:
          // The group number is part of the opcode: OpGroupOpen + 3 stores the start of group 3.
          if (IsGroupOpen(*p)) return Group(starts_[*p - OpGroupOpen], next);
          if (IsGroupClose(*p)) return Group(ends_[*p - OpGroupClose], next);
          Fail(1001);
      }
      p = next;
    }
  }

  // The position is stored before the rest is matched, because a back-reference there may read it.
  // The old value returns on failure, so an abandoned attempt leaves no trace in the groups.
  bool Group(const char*& slot, const Byte* next) {
    const char* old = slot;
    slot = scan_;
    if (Match(next)) return true;
    slot = old;
    return false;
  }

  // How often the single-character operand repeats from the scan position, at most max times;
  // step is the characters per repetition (0 for an empty back-reference: then the count is max).
  std::int64_t Count(const Byte* operand, std::int64_t max, std::ptrdiff_t& step) const {
    step = 1;
    if (*operand == OpBackRef || *operand == OpBackRefCI) {
      const int group = operand[kNodeHeader];
      const std::ptrdiff_t len = GroupLength(group);
      if (len < 0) return 0;
      step = len;
      if (len == 0) return max;
      std::int64_t n = 0;
      for (const char* s = scan_; n < max && SameAsGroup(s, group, len, *operand == OpBackRefCI);
           s += len)
        ++n;
      return n;
    }
    // Capping the count at the remaining characters keeps the scans below inside the text.
    const std::int64_t limit = std::min<std::int64_t>(max, end_ - scan_);
    if (*operand == OpAnyChar) return limit;
    std::int64_t n = 0;
    if (*operand == OpLiteral) {
      const char c = static_cast<char>(operand[kNodeHeader + 4]);
      while (n < limit && scan_[n] == c) ++n;
      return n;
    }
    while (n < limit && MatchesOne(operand, static_cast<Byte>(scan_[n]))) ++n;
    return n;
  }

  bool Repeat(const Byte* p, const Byte* next) {
    const Byte op = *p;
    const bool braces = op == OpBraces || op == OpBracesLazy;
    const bool lazy = op == OpStarLazy || op == OpPlusLazy || op == OpBracesLazy;
    // The braces forms store two 32-bit limits, min and max, ahead of the operand.
    const Byte* operand = p + kNodeHeader + (braces ? 8 : 0);
    const std::int64_t min = braces ? ReadInt32(p + kNodeHeader)
                             : (op == OpPlus || op == OpPlusLazy) ? 1 : 0;
    const std::int64_t max = braces ? ReadInt32(p + kNodeHeader + 4) : INT_MAX;
    // A literal after the repetition must begin right where the repetition stops.
    const int nextChar = next && *next == OpLiteral ? next[kNodeHeader + 4] : -1;
    const char* start = scan_;
    std::ptrdiff_t step = 1;
    // Lazy forms also count the longest run first; laziness only changes the order in which the
    // lengths are tried.
    const std::int64_t count = Count(operand, max, step);
    if (count < min) return false;
    // Each try sets the cursor from start, so a failed one needs no cleaning up. For a*ab on
    // "aaab" the count is 3: n = 3 stands at 'b' and is dropped without recursion, n = 2 leaves
    // "ab" and matches.
    auto tryRest = [&](std::int64_t n) {
      scan_ = start + n * step;
      return (nextChar < 0 || static_cast<Byte>(*scan_) == nextChar) && Match(next);
    };
    if (step == 0) return tryRest(0);  // every count ends at the same place
    if (lazy) {
      for (std::int64_t n = min; n <= count; ++n)
        if (tryRest(n)) return true;
    } else {
      for (std::int64_t n = count; n >= min; --n)
        if (tryRest(n)) return true;
    }
    return false;
  }

  // Opens a new nesting level with its counter at zero. Levels are reused: a loop that follows
  // another one runs at the same level, because Leave has stepped down, so the earlier loop's
  // counter is saved here and put back for backtracking.
  bool LoopEntry(const Byte* next) {
    if (loopIndex_ >= kMaxLoopNesting) Fail(kLoopStackError);
    const int index = ++loopIndex_;
    const std::int64_t outer = counters_[index];
    const char* save = scan_;
    counters_[index] = 0;
    bool ok = Match(next);
    counters_[index] = outer;
    loopIndex_ = index - 1;
    if (!ok) scan_ = save;
    return ok;
  }

  // One more repetition of the loop's operand, the counter put back when it fails.
  bool Iterate(const Byte* operand, int index, std::int64_t count, const char* save) {
    // Set before the operand is matched, because the Loop call at the end of this pass reads it.
    counters_[index] = count + 1;
    if (Match(operand)) return true;
    counters_[index] = count;
    scan_ = save;
    return false;
  }

  // The rest of the expression after the loop.
  bool Leave(const Byte* next, int index, const char* save) {
    // The rest of the pattern lies outside this loop and runs one level lower. The level is
    // restored afterwards, since the caller may still try another pass.
    loopIndex_ = index - 1;
    bool ok = Match(next);
    loopIndex_ = index;
    if (!ok) scan_ = save;
    return ok;
  }

  bool Loop(const Byte* p, const Byte* next) {
    // Level 0 means that no LoopEntry has been passed.
    if (loopIndex_ == 0) Fail(1015);
    const std::int64_t min = ReadInt32(p + kNodeHeader);
    const std::int64_t max = ReadInt32(p + kNodeHeader + 4);
    // The loop node follows its operand and stores the distance back to it.
    const Byte* operand = p - ReadInt32(p + kNodeHeader + 8);
    const int index = loopIndex_;
    const std::int64_t count = counters_[index];
    const char* save = scan_;
    // Below the minimum there is no choice but another pass. With min 1 and max 2, count 0 must
    // repeat, count 1 can repeat or leave, and count 2 can only leave.
    if (count < min) return Iterate(operand, index, count, save);
    // The greedy form tries another pass before leaving, the lazy form below leaves first. Either
    // way the second choice starts from the saved position, since Iterate and Leave both put the
    // cursor back on failure.
    if (*p == OpLoop) {
      if (count < max && Iterate(operand, index, count, save)) return true;
      return Leave(next, index, save);
    }
    if (Leave(next, index, save)) return true;
    return count < max && Iterate(operand, index, count, save);
  }

  const TPatternProgram& prog_;
  const char* begin_;
  const char* end_;
  TGroupPositions& starts_;
  TGroupPositions& ends_;
  const char* scan_ = nullptr;
  const char* stackTop_ = nullptr;
  std::ptrdiff_t budget_ = 0;
  int loopIndex_ = 0;
  // Indexed by nesting level from 1, hence the extra element; slot 0 belongs to no loop.
  std::int64_t counters_[kMaxLoopNesting + 1] = {};
};

}  // namespace

// The groups are cleared first, since null marks a group that has not taken part. After a search
// without a match they are null again, but a PatternError can leave some of them set. The
// positions point into the caller's text and are valid only as long as it is.
bool SearchPattern(const TPatternProgram& program, const char* begin, const char* end,
                   const char* from, TGroupPositions& starts, TGroupPositions& ends) {
  starts.fill(nullptr);
  ends.fill(nullptr);
  return Matcher(program, begin, end, starts, ends).Search(from);
}
