#pragma once
// Pieces the table-driven language scanners share: the 256-entry dispatch of scanning procedures,
// the identifier and hash-value tables, and keyword buckets indexed by hash value.
#include <array>
#include <string_view>
#include <vector>

#include "editor/buffer/types.h"

// The bytes of the UTF-8 character at p in a zero-terminated line (1 for a byte that starts
// none), so that a token never ends inside a character.
int CharBytes(const char* p);

inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

using TIdentifierCharTable = std::array<bool, 256>;
using TCharHashValues = std::array<int, 256>;

// Marks the bytes of the given inclusive ranges, e.g. {{'0', '9'}, {'_', '_'}}.
TIdentifierCharTable MakeCharTable(std::initializer_list<std::pair<char, char>> ranges);
// Letters have the value of their upper-case letter minus 64 (A and a 1 ... Z and z 26), every
// other byte 0.
TCharHashValues LetterHashValues();

// Capitals 1..26, small letters one more than their capital, every other byte 0: the values of
// the case-sensitive C++ and Java keywords.
const TCharHashValues& CapitalFirstHashValues();

// The values HTML tag names and CSS property names use: letters as above, "!" 123, "/" 122.
const TCharHashValues& MarkupHashValues();

// The name rules JavaScript and VBScript share: names of 0-9, A-Z, "_", a-z and every byte beyond
// ASCII (see LatinAndOtherIdentifierChars) whose hash is the sum of their values (letters 1..26
// without regard to case, "_" 31, digits 0, bytes beyond ASCII 40).
const TIdentifierCharTable& NameChars();
const TCharHashValues& NameHashValues();
int NameHash(const char* p, int& length);

// 0-9, A-Z, "_", a-z and every byte beyond ASCII: the identifier characters the editor is told of
// by most languages. A byte table cannot tell the letters of other scripts from their other
// characters; taking every byte of them keeps each letter, and each word of any script, whole
// (a sign such as "✓" beside a word then joins it, alike for every script).
TCharSet LatinAndOtherIdentifierChars();
// Where a scanner table sends the bytes beyond ASCII: to the identifier scan (see
// LatinAndOtherIdentifierChars).
inline constexpr int kFirstOtherByte = 0x80;

// True when the identifier has the keyword's length and, at every place, the same hash value
// (values null: the same byte).
bool MatchesKeyword(const char* identifier, int length, std::string_view keyword,
                    const TCharHashValues* values);

// Procedures of a scanner class indexed by the byte at the scan position.
template <class TScanner>
class TCharScanTable {
 public:
  using TProc = void (TScanner::*)();

  void Set(int from, int to, TProc proc) {
    for (int c = from; c <= to; ++c) procs_[static_cast<size_t>(c)] = proc;
  }
  void Set(std::string_view chars, TProc proc) {
    for (unsigned char c : chars) procs_[c] = proc;
  }
  void Run(TScanner& scanner, unsigned char c) const { (scanner.*procs_[c])(); }
  // The line end, the line breaks and runs of white space, as TCodeScanHighlighter scans them.
  void SetLineEndAndSpace() {
    Set(0, 0, &TScanner::ScanNull);
    Set(1, 32, &TScanner::ScanSpaceRun);
    Set(10, 10, &TScanner::ScanLF);
    Set(13, 13, &TScanner::ScanCR);
  }

 private:
  std::array<TProc, 256> procs_{};
};

// Keywords filed by hash value; each bucket is tested in the order its words were added.
class TKeywordBuckets {
 public:
  // hash computes the hash and the length of the identifier at a position.
  using THashFunction = int (*)(const char* p, int& length);
  struct TEntry {
    std::string_view word;
    int kind;
  };

  TKeywordBuckets(int size, THashFunction hash, const TCharHashValues* values)
      : buckets_(static_cast<size_t>(size)), hash_(hash), values_(values) {}

  int Size() const { return static_cast<int>(buckets_.size()); }
  // word must be zero-terminated and stay alive.
  void Add(std::string_view word, int kind);
  void Add(std::initializer_list<std::string_view> words, int kind) {
    for (std::string_view word : words) Add(word, kind);
  }
  // The identifier's length; the first matching entry of its bucket, nullptr for none and for a
  // hash outside the table (tooBig then tells so).
  const TEntry* Find(const char* p, int& length, bool& tooBig) const;

 private:
  std::vector<std::vector<TEntry>> buckets_;
  THashFunction hash_;
  const TCharHashValues* values_;
};
