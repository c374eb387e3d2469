/*
 * Finds suggestions by altering a word in small ways and keeping the variants that the caller's
 * exists function knows. Generate sets up the working members that the Try methods share, then
 * runs those methods in turn on the word's characters. A true from them means that the list is
 * full and the search should stop, not that something was found. GenerateForCase adds a second run
 * for words of mixed case.
 */
#include "spell/engine/suggestionsgenerator.h"

#include <algorithm>

#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "spell/support/wordchars.h"

namespace {

// The characters of Windows-1251 bytes (the letter sets were chosen as such bytes).
std::u32string Range(unsigned char from, unsigned char to) {
  std::u32string s;
  // The counter is wider than a byte so that it can pass 0xFF; a byte would wrap to 0 and never
  // end the loop.
  for (unsigned c = from; c <= to; ++c)
    s += wintext::Cp1251ToUnicode(static_cast<unsigned char>(c));
  return s;
}

std::u32string Letters(std::initializer_list<unsigned char> bytes) {
  std::u32string s;
  for (unsigned char b : bytes) s += wintext::Cp1251ToUnicode(b);
  return s;
}

const std::u32string kCyrillicExtras = Letters({0xB8, 0xA8, 0xB9, 0xB3, 0xBF});

bool AllLower(std::string_view s) { return wintext::LowerCase(s) == s; }
bool AllUpper(std::string_view s) { return wintext::UpperCase(s) == s; }

}  // namespace

// The first set serves the places after the first in a lower-case word. The second, which has
// capitals too, serves the first place, and the whole of other words, so "london" can lead to
// "London".
TSuggestionsGenerator::TSuggestionsGenerator()
    : usageChars_(U"'" + Range('a', 'z') + Letters({0xD7, 0xDE, 0xDF}) + Range(0xE0, 0xFF) +
                  kCyrillicExtras),
      startChars_(U"'" + Range('a', 'z') + Range('A', 'Z') + Range(0xC0, 0xFF) + kCyrillicExtras) {
  SetDefaultTypes(true);
}

void TSuggestionsGenerator::SetLanguage(int32_t langId) {
  if (langId == language_) return;
  language_ = langId;
  // The default types depend on the language, so they are worked out again; types chosen through
  // SetTypes stay, because the flag is then false.
  SetDefaultTypes(defaultTypes_);
  std::u32string extra;
  if (langId == 1029)
    extra = Letters({0xE1, 0xE8, 0xEF, 0xE9, 0xEC, 0xED, 0xF2, 0xF3, 0xF8, 0x9A,
                     0x9D, 0xFA, 0xF9, 0xFD, 0x9E, 0xC1, 0xC8, 0xCF, 0xC9, 0xCC,
                     0xCD, 0xD2, 0xD3, 0xD8, 0x8A, 0x8D, 0xDA, 0xD9, 0xDD, 0x8E});
  else if ((langId & 0xFF) == 0x0C)
    extra = Letters({0x9C});
  else if (langId == 1049)
    extra = Letters({0xB2, 0xA2, 0xB1, 0xA1, 0xBC, 0xAC, 0xB6, 0xA6});
  else if (langId == 1045)
    extra = Letters({0xB9, 0xE6, 0xEA, 0xB3, 0xB3, 0xF1, 0xF3, 0x9C, 0xBF, 0x9F, 0xA5, 0xC6, 0xCA,
                     0xA3, 0xD1, 0xD3, 0x8C, 0xAF, 0x8F});
  usageChars_ += extra;
  startChars_ += extra;
}

void TSuggestionsGenerator::SetDefaultTypes(bool flag) {
  defaultTypes_ = flag;
  if (flag) types_ = language_ == 1053 ? kAllTypes & ~gtSplit : kAllTypes;
}

void TSuggestionsGenerator::SetTypes(unsigned types) {
  types_ = types;
  defaultTypes_ = false;
}

void TSuggestionsGenerator::GenerateForCase(std::string_view word, int maxCount,
                                            const ExistsFunc& exists,
                                            std::vector<std::string>& words) {
  Generate(word, maxCount, exists, words);
  if (word.empty() || AllUpper(word) || AllLower(word)) return;
  // The second run lowers everything but a capital at the start: "HOuse" is tried again as
  // "House", "hOuse" as "house". Both runs add to the same list.
  std::string second = wintext::LowerCase(word);
  const char32_t first = utf8::CharAt(word, 0);
  if (wintext::UpperChar(first) == first)
    second = std::string(word.substr(0, utf8::CharLength(word, 0))) +
             second.substr(utf8::CharLength(second, 0));
  Generate(second, maxCount, exists, words);
}

void TSuggestionsGenerator::Generate(std::string_view word, int maxCount, const ExistsFunc& exists,
                                     std::vector<std::string>& words) {
  if (maxCount == -1) maxCount = 65535;
  if (!exists || word.empty() || maxCount <= 0) return;
  word_ = spellword::Characters(word);
  if (word_.size() > kMaxWordLength) return;
  lowerWord_ = AllLower(word);
  // These point at the caller's objects for the length of this call, so the exists function must
  // not call back into the same generator.
  words_ = &words;
  exists_ = &exists;
  maxCount_ = maxCount;
  runChars_ = lowerWord_ ? usageChars_ : startChars_;
  // The order of the attempts is the order of the suggestions, with neighbour swaps first and
  // swaps across a letter last. The chain breaks off at the first method that reports a full list.
  bool full = ((types_ & gtSwap) && TrySwaps(1)) || ((types_ & gtInsert) && TryInsertions()) ||
              ((types_ & gtDelete) && TryDeletions()) ||
              ((types_ & gtReplace) && TryReplacements()) || ((types_ & gtSwap) && TrySwaps(2));
  if (!full && (types_ & gtSplit)) TrySplits();
  words_ = nullptr;
  exists_ = nullptr;
}

bool TSuggestionsGenerator::AddUnique(const std::string& candidate) {
  if (std::find(words_->begin(), words_->end(), candidate) != words_->end()) return false;
  words_->push_back(candidate);
  return true;
}

bool TSuggestionsGenerator::TryCandidate(const std::u32string& chars) {
  if (chars.size() < 2) return false;
  const std::string candidate = spellword::Text(chars);
  if (!(*exists_)(candidate)) return false;
  // Fullness is tested after the lookup, so the search ends at the first known variant that no
  // longer fits.
  if (ListFull()) return true;
  // For a lower-case word the plain form is preferred: from "olish", the variant "Polish" is
  // passed over when "polish" is known as well.
  if (lowerWord_ && !AllLower(candidate) && (*exists_)(wintext::LowerCase(candidate))) return false;
  AddUnique(candidate);
  return false;
}

bool TSuggestionsGenerator::TrySwaps(size_t distance) {
  // Words of distance + 1 characters or fewer are left alone, which also keeps the subtraction
  // below from wrapping.
  if (word_.size() <= distance + 1) return false;
  std::u32string w = word_;
  // Works from the end of the word to its start and undoes each swap before the next: "form"
  // yields "fomr", then "from", then "ofrm".
  for (size_t i = word_.size() - distance; i >= 1; --i) {
    std::swap(w[i - 1], w[i - 1 + distance]);
    if (TryCandidate(w)) return true;
    std::swap(w[i - 1], w[i - 1 + distance]);
  }
  return false;
}

bool TSuggestionsGenerator::TryInsertions() {
  // The first round appends after the last character and later ones move towards the front; the
  // place before the word comes last, with its own letter set.
  for (size_t p = word_.size() + 1; p >= 2; --p)
    for (char32_t c : runChars_)
      if (TryCandidate(word_.substr(0, p - 1) + c + word_.substr(p - 1))) return true;
  for (char32_t c : startChars_)
    if (TryCandidate(c + word_)) return true;
  return false;
}

bool TSuggestionsGenerator::TryDeletions() {
  for (size_t p = word_.size(); p >= 1; --p)
    if (TryCandidate(word_.substr(0, p - 1) + word_.substr(p))) return true;
  return false;
}

bool TSuggestionsGenerator::TryReplacements() {
  std::u32string w = word_;
  for (size_t p = word_.size(); p >= 2; --p) {
    for (char32_t c : runChars_) {
      w[p - 1] = c;
      if (TryCandidate(w)) return true;
    }
    // Puts the letter back, so that each variant differs from the word in one place at most.
    w[p - 1] = word_[p - 1];
  }
  for (char32_t c : startChars_) {
    w[0] = c;
    if (TryCandidate(w)) return true;
  }
  return false;
}

bool TSuggestionsGenerator::TrySplits() {
  const size_t n = word_.size();
  if (n >= 4) {
    // Both parts keep at least two characters: "inthe" is tried as "in the" and "int he".
    for (size_t a = 2; a <= n - 2; ++a) {
      std::string head = spellword::Text(word_.substr(0, a)),
                  tail = spellword::Text(word_.substr(a));
      if (!(*exists_)(head) || !(*exists_)(tail)) continue;
      if (ListFull()) return true;
      AddUnique(head + " " + tail);
    }
  }
  // A missing space after a sentence: with one period inside the word and no lower-case letter
  // after it, "end.Next" becomes "end.  Next" if both parts are known. This also covers words too
  // short for the loop above.
  size_t dot = word_.find(U'.');
  if (dot == std::u32string::npos || dot + 1 == n ||
      word_.find(U'.', dot + 1) != std::u32string::npos)
    return false;
  char32_t after = word_[dot + 1];
  if (wintext::UpperChar(after) != after) return false;
  std::string before = spellword::Text(word_.substr(0, dot)),
              rest = spellword::Text(word_.substr(dot + 1));
  if ((*exists_)(before) && (*exists_)(rest) && !ListFull()) AddUnique(before + ".  " + rest);
  return false;
}
