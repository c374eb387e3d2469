/*
 * Builds the byte-indexed tables that scanners classify characters with, and files keywords by a
 * hash that is the sum of per-byte values. Looking up a word runs the bucket object's hash
 * function, which also measures the identifier, then compares the entries of that one bucket. The
 * shared tables are function-local statics, built on first use and constant afterwards. Adding and
 * finding go through the same hash function, so a word is sought in the bucket it was filed in.
 */
#include "editor/highlighters/highlighter_tables.h"

#include <stdexcept>
#include <string_view>

#include "platform/text/utf8chars.h"

TIdentifierCharTable MakeCharTable(std::initializer_list<std::pair<char, char>> ranges) {
  TIdentifierCharTable table{};
  // The casts matter where char is signed: '\x80' and '\xFF' would be negative there and could not
  // index the table. The counter is an int because an unsigned char could never pass 255, and the
  // loop would not end.
  for (auto [from, to] : ranges)
    for (int c = static_cast<unsigned char>(from); c <= static_cast<unsigned char>(to); ++c)
      table[static_cast<size_t>(c)] = true;
  return table;
}

TCharHashValues LetterHashValues() {
  TCharHashValues values{};
  for (int c = 'A'; c <= 'Z'; ++c) {
    values[static_cast<size_t>(c)] = c - 64;
    values[static_cast<size_t>(c + 32)] = c - 64;
  }
  return values;
}

const TCharHashValues& CapitalFirstHashValues() {
  static const TCharHashValues values = [] {
    TCharHashValues v{};
    for (int c = 'A'; c <= 'Z'; ++c) {
      v[static_cast<size_t>(c)] = c - 64;
      v[static_cast<size_t>(c + 32)] = c - 63;
    }
    return v;
  }();
  return values;
}

const TCharHashValues& MarkupHashValues() {
  static const TCharHashValues values = [] {
    TCharHashValues v = LetterHashValues();
    v['!'] = 123;
    v['/'] = 122;
    return v;
  }();
  return values;
}

const TIdentifierCharTable& NameChars() {
  static const TIdentifierCharTable table =
      MakeCharTable({{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}, {'\x80', '\xFF'}});
  return table;
}

const TCharHashValues& NameHashValues() {
  static const TCharHashValues values = [] {
    TCharHashValues v = LetterHashValues();
    v['_'] = 31;
    for (int c = 0x80; c < 256; ++c) v[static_cast<size_t>(c)] = 40;  // no keyword's
    return v;
  }();
  return values;
}

// Stops at the first byte that is not a name character; the terminating zero is one, so the scan
// stays inside the line. "If" gives 9 + 6 = 15 with length 2, and a position without a name gives
// 0 and 0.
int NameHash(const char* p, int& length) {
  const TIdentifierCharTable& chars = NameChars();
  const TCharHashValues& values = NameHashValues();
  int hash = 0, i = 0;
  for (; chars[static_cast<unsigned char>(p[i])]; ++i)
    hash += values[static_cast<unsigned char>(p[i])];
  length = i;
  return hash;
}

TCharSet LatinAndOtherIdentifierChars() {
  TCharSet set;
  const TIdentifierCharTable& chars = NameChars();
  for (int c = 0; c < 256; ++c)
    set[static_cast<size_t>(c)] = chars[static_cast<size_t>(c)] || c >= 0x80;
  return set;
}

int CharBytes(const char* p) {
  if (static_cast<unsigned char>(*p) < 0x80) return 1;
  // A character is at most four bytes; the line's terminating zero ends the look earlier.
  std::size_t n = 1;
  while (n < 4 && p[n] != 0) ++n;
  return static_cast<int>(utf8::CharLength(std::string_view(p, n), 0));
}

bool MatchesKeyword(const char* identifier, int length, std::string_view keyword,
                    const TCharHashValues* values) {
  if (static_cast<size_t>(length) != keyword.size()) return false;
  for (int i = 0; i < length; ++i) {
    const auto a = static_cast<unsigned char>(identifier[i]);
    const auto b = static_cast<unsigned char>(keyword[static_cast<size_t>(i)]);
    if (values ? (*values)[a] != (*values)[b] : a != b) return false;
  }
  return true;
}

// Throws when the hash function does not take in the whole word, as for one with a blank in it, or
// when the sum has no bucket. A keyword that could never be found thus shows up while the table is
// built.
void TKeywordBuckets::Add(std::string_view word, int kind) {
  int length = 0;
  const int hash = hash_(word.data(), length);
  if (length != static_cast<int>(word.size()) || hash < 0 || hash >= Size())
    throw std::logic_error("keyword outside its buckets: " + std::string(word));
  buckets_[static_cast<size_t>(hash)].push_back({word, kind});
}

const TKeywordBuckets::TEntry* TKeywordBuckets::Find(const char* p, int& length,
                                                     bool& tooBig) const {
  const int hash = hash_(p, length);
  tooBig = hash >= Size();
  // length is already set here, so the caller can step over an identifier whose sum lies beyond
  // the buckets.
  if (tooBig) return nullptr;
  for (const TEntry& entry : buckets_[static_cast<size_t>(hash)])
    if (MatchesKeyword(p, length, entry.word, values_)) return &entry;
  return nullptr;
}
