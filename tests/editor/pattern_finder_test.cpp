// The scans that skip places in a pattern search must find exactly what a byte-by-byte look finds,
// wherever the 16-byte blocks they compare at once begin and end.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editor/search/pattern_bytefinder.h"
#include "editor/search/pattern_literalfinder.h"

namespace {

// Texts of every length up to some blocks, of few distinct bytes so that finds are frequent.
class RandomTexts {
 public:
  std::string Text(std::size_t length) {
    std::string text(length, ' ');
    // Drawing from twelve bytes only makes matches and near matches common even in short texts.
    for (char& c : text) c = kBytes[rng_() % kBytes.size()];
    return text;
  }
  char Byte() { return kBytes[rng_() % kBytes.size()]; }
  std::size_t Pick(std::size_t n) { return rng_() % n; }

 private:
  // Some bytes one range apart, a Cyrillic pair and the zero.
  static constexpr std::string_view kBytes{"abcxyz09\xE0\xC0\xFF\0", 12};
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 rng_{52};
};

// Returns to when no byte is in the set, which is also what Find of the byte finder has to return.
const char* NaiveFind(const TCharSet& set, const char* from, const char* to) {
  while (from < to && !set.test(static_cast<unsigned char>(*from))) ++from;
  return from;
}

// Reads literal.size() bytes from at without a check, so the caller must make sure that many are
// left.
bool LiteralAt(const TLiteral& literal, const char* at) {
  for (std::size_t i = 0; i < literal.size(); ++i)
    if (!literal.Allows(i, static_cast<unsigned char>(at[i]))) return false;
  return true;
}

}  // namespace

TEST(PatternFinder, ByteFinderAgreesWithALookAtEveryByte) {
  RandomTexts random;
  // The sets include the empty one, which must never find anything, and one holding all the bytes
  // of the texts except the zero.
  const std::string sets[] = {"a",    "\xE0", "ab",  "ac",   "\xE0\xC0", "abcxyz",
                              "09az", "0",    "a0x", "\xFF", "",         "abcxyz09\xE0\xC0\xFF"};
  for (const std::string& chars : sets) {
    TCharSet set;
    // Where char is signed, a byte such as \xE0 would be negative and make no valid index without
    // the cast.
    for (char c : chars) set.set(static_cast<unsigned char>(c));
    const TByteFinder finder(set);
    // Lengths 0 to 79 give up to four whole 16-byte blocks with every possible remainder.
    for (std::size_t length = 0; length < 80; ++length) {
      const std::string text = random.Text(length);
      const char* begin = text.data();
      const char* end = begin + length;
      // Starting at every offset shifts the block borders against the text; from == length asks
      // about an empty range.
      for (std::size_t from = 0; from <= length; ++from) {
        ASSERT_EQ(finder.Find(begin + from, end), NaiveFind(set, begin + from, end))
            << chars << " in " << text << " from " << from;
        // Unlike Find, FindLast answers nullptr when there is nothing to find.
        const char* last = nullptr;
        for (const char* p = begin + from; p < end; ++p)
          if (set.test(static_cast<unsigned char>(*p))) last = p;
        ASSERT_EQ(finder.FindLast(begin + from, end), last) << chars << " in " << text;
      }
    }
  }
}

TEST(PatternFinder, LiteralFinderAgreesWithALookAtEveryPlace) {
  RandomTexts random;
  for (int round = 0; round < 300; ++round) {
    TLiteral literal;
    // The length is drawn once: 1 or 2 bytes in the first 100 rounds, 1 to 5 afterwards.
    for (std::size_t n = 1 + random.Pick(round < 100 ? 2 : 5); n > 0; --n) {
      const char c = random.Byte();
      literal.text += c;
      // A place gets the same byte twice at least half the time, so literals mix places with one
      // accepted byte and places with two.
      literal.other += random.Pick(2) ? c : random.Byte();
    }
    const TLiteralFinder finder(literal);
    const std::string text = random.Text(random.Pick(90));
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (std::size_t from = 0; from <= text.size(); ++from) {
      const char* first = nullptr;
      const char* last = nullptr;
      // Only places with room for the whole literal are tried. If the text left is shorter, both
      // pointers stay nullptr, which is the answer expected from both searches.
      for (const char* p = begin + from; end - p >= static_cast<std::ptrdiff_t>(literal.size());
           ++p)
        if (LiteralAt(literal, p)) {
          first = first ? first : p;
          last = p;
        }
      ASSERT_EQ(finder.Find(begin + from, end), first) << literal.text << " in " << text;
      ASSERT_EQ(finder.FindLast(begin + from, end), last) << literal.text << " in " << text;
    }
  }
}
