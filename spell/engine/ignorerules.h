#pragma once
// Ignore rules: skip markup and Internet addresses while words are sought, and accept words or
// lines that are not to be checked.
#include <string>

class TControlParser;

class TParserIgnore {
 public:
  virtual ~TParserIgnore() = default;
  virtual bool WantsCharacters() const = 0;
  virtual bool WantsLines() const = 0;
  // Skips text starting at ch; true when it moved the parser.
  virtual bool SkipAtChar(char ch, TControlParser* parser) = 0;
  // The cursor stands right after the word; true when the word and what follows are skipped.
  virtual bool SkipAfterWord(const std::string& word, TControlParser* parser) = 0;
  virtual bool IgnoreWord(const std::string& word, TControlParser* parser) = 0;
  virtual bool IgnoreLine(const std::string& line) = 0;
};

class TParserIgnoreBase : public TParserIgnore {
 public:
  bool WantsCharacters() const override { return false; }
  bool WantsLines() const override { return false; }
  bool SkipAtChar(char, TControlParser*) override { return false; }
  bool SkipAfterWord(const std::string&, TControlParser*) override { return false; }
  bool IgnoreWord(const std::string&, TControlParser*) override { return false; }
  bool IgnoreLine(const std::string&) override { return false; }
};

// Tags, comments and server blocks; character entities.
class THTMLIgnore : public TParserIgnoreBase {
 public:
  bool WantsCharacters() const override { return true; }
  bool SkipAtChar(char ch, TControlParser* parser) override;
  bool IgnoreWord(const std::string& word, TControlParser* parser) override;
};

// Web and mail addresses.
class TURLIgnore : public TParserIgnoreBase {
 public:
  bool WantsCharacters() const override { return true; }
  bool SkipAfterWord(const std::string& word, TControlParser* parser) override;
  bool IgnoreWord(const std::string& word, TControlParser* parser) override;
};

// Lines opened by one of the quote characters.
class TQuotedLineIgnore : public TParserIgnoreBase {
 public:
  explicit TQuotedLineIgnore(std::string quoteChars) : quoteChars_(std::move(quoteChars)) {}
  bool WantsLines() const override { return true; }
  bool IgnoreWord(const std::string& word, TControlParser* parser) override;
  bool IgnoreLine(const std::string& line) override;

 private:
  std::string quoteChars_;
};

class TUppercaseWordIgnore : public TParserIgnoreBase {
 public:
  bool IgnoreWord(const std::string& word, TControlParser* parser) override;
};

class TNumbersIgnore : public TParserIgnoreBase {
 public:
  bool IgnoreWord(const std::string& word, TControlParser* parser) override;
};

class TAbbreviationsIgnore : public TParserIgnoreBase {
 public:
  bool IgnoreWord(const std::string& word, TControlParser* parser) override;
};
