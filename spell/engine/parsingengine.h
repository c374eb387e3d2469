#pragma once
// The word tokenizer: cuts the text behind a control parser into the words to look up. Hooks let
// the ignore rules skip markup before a word starts and reject words once read.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "spell/spelltypes.h"

class TControlParser;

class TParsingEngine {
 public:
  // Called for each character looked at while a word start is sought; setting skip means the
  // hook moved the parser itself.
  using CharacterHook = std::function<void(char ch, TControlParser* parser, bool& skip)>;
  // Called for each word found; setting reject discards it.
  using WordHook =
      std::function<void(const std::string& word, TControlParser* parser, bool& reject)>;

  virtual ~TParsingEngine() = default;
  virtual void Initialize(TControlParser* parser, int scope) = 0;
  virtual void MoveToWordStart(int x, int y) = 0;
  // The next word; empty at the end of the text.
  virtual std::string NextWord() = 0;

  CharacterHook onCharacter;
  WordHook onWord;
};

class TMainParsingEngine : public TParsingEngine {
 public:
  TMainParsingEngine();
  static std::string DefaultWordChars();

  void Initialize(TControlParser* parser, int scope) override;
  void MoveToWordStart(int x, int y) override;
  std::string NextWord() override;

  // The ASCII characters of words (beyond ASCII, Unicode's letters are).
  void SetWordChars(const std::string& chars);
  void SetForbidMidWord(const std::string& chars);
  void SetFrenchApostrophes(bool on);
  const std::string& LastWord() const { return lastWord_; }
  TControlParser* Parser() const { return parser_; }

  bool allowMidPeriod = true;
  bool allowIncompleteLastWord = false;

 private:
  void BuildTables();
  // ASCII by the tables; beyond it every Unicode letter, digit and combining mark, and the
  // typographic apostrophe.
  bool IsWordChar(char32_t c) const;
  bool IsMidWordChar(char32_t c) const;
  // The character under the cursor (and its bytes).
  char32_t CharHere(std::string_view& bytes) const;
  char32_t CharHere() const;
  // Moves over a character of `bytes` bytes (one at least); false past the end.
  bool StepForward(size_t bytes);
  // Moves to the start of the character before the cursor.
  bool StepBack();
  // The character after the cursor, looked at without moving.
  char32_t PeekNext();

  TControlParser* parser_ = nullptr;
  std::string wordChars_;
  std::string forbidStart_ = "'\"";
  std::string forbidEnd_ = "'\".";
  std::string forbidMidWord_ = "&";
  std::array<bool, 256> isWordChar_{}, isMidWordChar_{}, isEndForbidden_{};
  std::string lastWord_;
  bool frenchApostrophes_ = false;
};
