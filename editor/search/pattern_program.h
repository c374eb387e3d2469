#pragma once
// The compiled form of a TPattern expression, shared by the compiler and the matcher.
//
// A program is a sequence of nodes: 1 byte opcode, a 4-byte signed offset from the node's first
// byte to the next node (0 = none), then the opcode's operand. Literals store a 4-byte length and
// their bytes (a caseless one then the bytes of its other case and the 4-byte index of its folding
// in the program's foldings); a quantifier of one character is followed directly by its operand
// node.
//
// Most single-character nodes take one byte: an ASCII literal, "\d" and the classes of ASCII
// characters only, which no byte of another character can match. The dot, "\D", negated classes
// and classes with other characters (OpClass) take a whole UTF-8 character.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/buffer/types.h"
#include "editor/search/pattern.h"
#include "editor/search/pattern_bytefinder.h"
#include "editor/search/pattern_literalfinder.h"
#include "editor/search/searchletters.h"

enum TPatternOp : unsigned char {
  OpEnd = 0,
  OpLineStart = 1,
  OpLineEnd = 2,
  OpAnyChar = 3,
  OpBranch = 6,
  OpBack = 7,
  OpLiteral = 8,
  OpNothing = 9,
  OpStar = 10,
  OpPlus = 11,
  OpDigit = 12,
  OpNonDigit = 13,
  OpBraces = 18,  // minimum, maximum (4 bytes each), operand node
  OpComment = 19,
  OpLiteralCI = 20,
  OpLoopEntry = 23,
  OpLoop = 24,        // minimum, maximum, offset back to the operand, the operand's shortest
                      // match (4 bytes each)
  OpAnyOfTiny = 25,   // 3 characters
  OpAnyButTiny = 26,  // 3 characters
  OpAnyOfSet = 27,    // 32-byte bit set
  OpBackRef = 28,     // group number (1 byte)
  OpBackRefCI = 29,
  OpStarLazy = 30,
  OpPlusLazy = 31,
  OpBracesLazy = 32,
  OpLoopLazy = 33,
  OpLineStartML = 34,
  OpLineEndML = 35,
  OpAnyCharML = 36,
  OpWordBoundary = 37,
  OpNonWordBoundary = 38,
  OpGroupOpen = 39,   // + group number 1..14
  OpGroupClose = 54,  // + group number 1..14
  OpClass = 69,       // 16-byte bit set of ASCII, flags (1 byte), 4-byte count of ranges, the
                      // ranges of other characters (first and last code point, 4 bytes each)
};

// Flags of an OpClass: which characters beyond ASCII it holds, then whether it is negated or
// caseless (a character is in it when its other case is).
inline constexpr unsigned char kClassLetters = 1;     // letters, digits and combining marks
inline constexpr unsigned char kClassNonLetters = 2;  // every other character
inline constexpr unsigned char kClassSpaces = 4;      // white space
inline constexpr unsigned char kClassNonSpaces = 8;   // every other character
inline constexpr unsigned char kClassNegated = 16;
inline constexpr unsigned char kClassCaseless = 32;
inline constexpr int kClassAsciiBytes = 16;
inline constexpr int kClassHeader = kClassAsciiBytes + 1 + 4;  // operand bytes before the ranges

inline constexpr int kNodeHeader = 5;
// Upper bound of {n,} and of complex * and +; single-character * and + use kMaxRepeat + 1.
inline constexpr int kMaxRepeat = 2147483646;
inline constexpr int kMaxLoopNesting = 10;

inline std::int32_t ReadInt32(const unsigned char* p) {
  std::int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void WriteInt32(unsigned char* p, std::int32_t v) { std::memcpy(p, &v, sizeof v); }

inline bool IsGroupOpen(unsigned char op) { return op > OpGroupOpen && op < OpGroupOpen + 15; }
inline bool IsGroupClose(unsigned char op) { return op > OpGroupClose && op < OpGroupClose + 15; }

struct TPatternProgram {
  std::vector<unsigned char> code;
  std::vector<std::u32string> foldings;  // of the caseless literals, by index
  int modifiers = 0;                     // the modifiers the program was compiled with
  // Search shortcuts found by the analysis after compiling.
  TCharSet firstChars;  // characters a match can begin with (0 = the input end)
  TByteFinder firstCharFinder;
  bool anchored = false;                 // matches only at the input start
  std::int64_t minLength = 0;            // the fewest characters a match consumes
  TLiteralFinder leading;                // every match begins with this literal (empty: none known)
  std::vector<TLiteralFinder> required;  // every match contains these literals
  // What the matcher needs of the syntax.
  TCharSet wordChars;       // ASCII
  TCharSet lineSeparators;  // ASCII
  bool pairAssigned = false;
  unsigned char pairHead = 0;
  unsigned char pairTail = 0;
  char32_t (*invertCase)(char32_t) = nullptr;
};

// The error for a code, with the compile position added to compile errors' messages.
EPattern PatternError(int code, int position);

// Compiles an expression; raises EPattern on a syntax error.
TPatternProgram CompilePattern(std::string_view expression, const TPatternSyntax& syntax);

using TGroupPositions = std::array<const char*, TPattern::kGroupCount>;

// What bounds a search: the steps all its match attempts together may take, and a flag that
// cancels it.
struct TSearchLimits {
  std::int64_t stepBudget = TPattern::kDefaultStepBudget;
  const std::atomic<bool>* cancel = nullptr;
};

// Searches [begin, end) for a match starting at or after `from`. On success the group positions
// hold the match; on failure they are all empty. Raises EPattern on execution errors.
// lastStart is what the searches of one input with one program share: an offset from begin that
// no match starts after, by the literals every match contains; the first search (finding it
// empty) works it out.
bool SearchPattern(const TPatternProgram& program, const TSearchLimits& limits, const char* begin,
                   const char* end, const char* from, std::optional<std::ptrdiff_t>& lastStart,
                   TGroupPositions& starts, TGroupPositions& ends);
