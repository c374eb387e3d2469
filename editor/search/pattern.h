#pragma once
// TPattern: the editor's regular-expression engine on UTF-8 texts. An expression is compiled on
// demand into a byte program that a backtracking matcher runs against a private copy of the input;
// it matches characters, not bytes (a match, "." and a class take whole characters, classes may
// hold any characters, "\w" and "\b" know the letters of every script); positions and lengths are
// in bytes and fall on character starts. Up to 14 capture groups, replacement templates. Each
// search has a step budget shared by all its match attempts, and another thread may cancel a
// running search.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Compile and execution errors. Compile errors (codes below 1000) carry the number of expression
// characters consumed when the error was found; execution errors carry 0.
class EPattern : public std::runtime_error {
 public:
  EPattern(int number, int position, const std::string& message)
      : std::runtime_error(message), number_(number), position_(position) {}
  int ErrorNumber() const { return number_; }
  int ErrorPosition() const { return position_; }

 private:
  int number_;
  int position_;
};

// Modifier bits.
inline constexpr int pmIgnoreCase = 1;     // i
inline constexpr int pmRussianRanges = 2;  // r
inline constexpr int pmSingleLine = 4;     // s: the dot matches line separators
inline constexpr int pmGreedy = 8;         // g
inline constexpr int pmMultiLine = 16;     // m: ^ and $ at line separators
inline constexpr int pmExtended = 32;      // x

// Everything the compiler reads besides the expression; the program depends on all of it.
struct TPatternSyntax {
  int modifiers = pmRussianRanges | pmSingleLine | pmGreedy;
  // The ASCII characters of "\s" and "\w"; any other white space is "\s", and any other letter,
  // digit or combining mark is "\w" and a word's part for "\b".
  std::string spaceChars{" \t\n\r\f"};
  std::string wordChars{"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_"};
  std::string lineSeparators{"\r\n"};  // ASCII characters
  bool pairAssigned = true;
  char pairHead = '\r';
  char pairTail = '\n';
  char32_t (*invertCase)(char32_t) = nullptr;  // the other case of a character
};

struct TPatternProgram;

class TPattern {
 public:
  using TInvertCaseFunc = char32_t (*)(char32_t);
  static constexpr int kGroupCount = 15;  // group 0 (the whole match) and groups 1..14
  static constexpr std::int64_t kDefaultStepBudget = 10'000'000;
  static constexpr int kStepBudgetError = 1016;  // a search took more steps than its budget
  static constexpr int kCancelledError = 1017;   // the cancel flag was set during a search

  TPattern();
  ~TPattern();
  TPattern(const TPattern&) = delete;
  TPattern& operator=(const TPattern&) = delete;

  const std::string& Expression() const { return expression_; }
  void SetExpression(std::string_view text);
  void Compile();

  int Modifiers() const { return syntax_.modifiers; }
  void SetModifiers(int modifiers) { syntax_.modifiers = modifiers; }
  // Index 1 i, 2 r, 3 s, 4 g, 5 m, 6 x; any other index raises error 1013.
  bool GetModifierFlag(int index) const;
  void SetModifierFlag(int index, bool on);
  // Reads modifier letters ("i", "-x", "Gi-m"); false, and nothing changed, at any other character.
  static bool ApplyModifierLetters(std::string_view letters, int& modifiers);

  const std::string& SpaceCharList() const { return syntax_.spaceChars; }
  void SetSpaceCharList(std::string_view chars);
  const std::string& WordCharList() const { return syntax_.wordChars; }
  void SetWordCharList(std::string_view chars);
  const std::string& LineSeparatorList() const { return syntax_.lineSeparators; }
  void SetLineSeparatorList(std::string_view chars);
  // Two different characters, or none to remove the pair; anything else raises error 128.
  std::string LinePairedSeparator() const;
  void SetLinePairedSeparator(std::string_view pair);
  TInvertCaseFunc InvertCaseFunc() const { return invertCaseFunc_; }
  void SetInvertCaseFunc(TInvertCaseFunc func);
  // The default case function: the other case of a letter with the same simple lower case, every
  // script (CaseSwapped).
  static char32_t SwapLetterCase(char32_t c);

  // Steps (nodes visited) one search (Exec, ExecPos, ExecNext) may take over all the positions it
  // tries; below 1 counts as 1.
  std::int64_t StepBudget() const { return stepBudget_; }
  void SetStepBudget(std::int64_t steps);
  // A flag that, once set (from any thread), ends the running search with kCancelledError;
  // nullptr for none. The flag must outlive the searches.
  void SetCancelFlag(const std::atomic<bool>* flag);

  void SetInputString(std::string_view text);
  const std::string& InputString() const { return input_; }
  bool Exec(std::string_view text);
  bool ExecPos(int offset);
  bool ExecNext();
  // 1-based position and length of group n in the input; -1 when it did not take part.
  int GetGroupStart(int n) const;
  int GetGroupLength(int n) const;

  std::string ExpandReplacement(std::string_view tmpl);
  std::string ReplaceAllMatches(std::string_view input, std::string_view replacement,
                                bool useTemplate);

  int LastError() const { return lastError_; }
  int GetCompileErrorPos() const { return compileErrorPos_; }
  static std::string GetErrorText(int code);
  [[noreturn]] void RaiseError(int code) const;

 private:
  void DropProgram();
  void PrepareProgram();
  bool ExecFrom(int offset);
  bool HasGroup(int n) const;

  std::string expression_;
  TPatternSyntax syntax_;
  TInvertCaseFunc invertCaseFunc_;
  std::unique_ptr<TPatternProgram> program_;
  std::int64_t stepBudget_ = kDefaultStepBudget;
  const std::atomic<bool>* cancel_ = nullptr;
  bool hasInput_ = false;
  std::string input_;
  // What the searches of this input with this program learn once (see SearchPattern).
  std::optional<std::ptrdiff_t> lastStart_;
  std::array<const char*, kGroupCount> groupStart_{};
  std::array<const char*, kGroupCount> groupEnd_{};
  mutable int lastError_ = 0;
  int compileErrorPos_ = 0;
};
