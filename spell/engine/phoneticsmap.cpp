/*
 * Builds short sound keys and judges how near a candidate is. SetLanguage fills the rule tree,
 * which GetKey consults from left to right. A rule gives the code to append and the number of
 * characters to step over; pattern letters beyond that number are mere context and are looked up
 * again themselves. Letters without a rule leave nothing in the key.
 */
#include "spell/engine/phoneticsmap.h"

#include <algorithm>
#include <initializer_list>

#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

// Tries the deeper nodes first and falls back on the way out: with rules for "t" and "tch", the
// text "tcp" finds no rule below "t" and gets the code of "t".
bool TReplaceNode::Lookup(std::string_view s, std::string& code, int& consumed, size_t pos) const {
  code.clear();
  if (pos < s.size()) {
    const TReplaceNode* child = children_[static_cast<unsigned char>(s[pos])].get();
    if (child && child->Lookup(s, code, consumed, pos + 1)) return true;
  }
  if (!hasCode_) return false;
  code = code_;
  consumed = consumed_;
  return true;
}

// A pattern added twice keeps the later rule; otherwise the order of adding does not matter, as
// length decides.
void TReplaceNode::AddRule(std::string_view pattern, std::string_view code, int consumed) {
  TReplaceNode* node = this;
  for (unsigned char c : pattern) {
    node->hasChildren_ = true;
    if (!node->children_[c]) node->children_[c] = std::make_unique<TReplaceNode>();
    node = node->children_[c].get();
  }
  node->hasCode_ = true;
  node->code_ = code;
  node->consumed_ = consumed;
}

void TReplaceNode::Clear() {
  if (!hasChildren_) return;
  for (auto& child : children_) child.reset();
  hasChildren_ = false;
}

void TPhoneticsMap::SetStartDepth(int n) {
  if (n > 0) startDepth_ = n;
}

bool TPhoneticsMap::Accept(std::string_view word, int distance) const {
  int divisor = distanceDivisor < 1 ? 1 : distanceDivisor;
  // By default a word of 7 characters allows 7 / 2 = 3 edits; from 8 characters on, distanceMax
  // holds the bound at 4.
  return distance <= static_cast<int>(utf8::CharCount(word)) / divisor && distance <= distanceMax;
}

std::string TPhoneticsMap::GetKey(std::string_view word) const {
  std::string w = wintext::LowerCase(word);
  std::string key;
  if (w.empty()) return key;
  // The opening characters go into the key uncoded. With the English rules "nation" keeps "na",
  // "tio" adds "x" and steps over the "t", "i" and "o" have no rule, and "n" adds itself: "naxn".
  if (startDepth_ > 0) {
    size_t n = utf8::OffsetOfChar(w, static_cast<size_t>(startDepth_));
    key = w.substr(0, n);
    w.erase(0, n);
  }
  // The limit covers the coded part alone, not the opening characters, and a code of two
  // characters may overshoot it by one.
  int remaining = limit;
  std::string code;
  size_t at = 0;
  std::string_view rest(w);
  // The last character of the key, against which a code that repeats it is dropped.
  const auto endsWithStartOf = [&key](std::string_view c) {
    if (key.empty() || c.empty()) return false;
    const size_t last = utf8::PrevChar(key, key.size());
    return std::string_view(key).substr(last) == c.substr(0, utf8::CharLength(c, 0));
  };
  while (at < rest.size()) {
    // A rule's consumed count is in characters.
    int consumed = 1;
    if (!Lookup(rest.substr(at), code, consumed)) {
      at = utf8::NextChar(rest, at);
      continue;
    }
    // Compares with the end of the key, not with the letter before, so a repeat is also dropped
    // across letters that left no code. Rules that consume several characters are exempt.
    bool dupe = removeDupes && consumed == 1 && endsWithStartOf(code);
    if (!dupe) {
      key += code;
      remaining -= static_cast<int>(utf8::CharCount(code));
      if (remaining <= 0) break;
    }
    // Steps by one character at least, or a rule consuming nothing would hold the loop in place.
    for (int i = 0; i < std::max(consumed, 1); ++i) at = utf8::NextChar(rest, at);
  }
  return key;
}

namespace {

void AddAll(TReplaceNode& map, std::initializer_list<const char*> patterns, const char* code,
            int consumed) {
  for (const char* p : patterns) map.AddRule(p, code, consumed);
}

// Each letter of `from` coded by the letter of `to` at the same place.
void AddLetters(TReplaceNode& map, std::string_view from, std::string_view to) {
  // The strings are paired byte by byte, so both must be ASCII and equally long.
  for (size_t i = 0; i < from.size(); ++i) map.AddRule(from.substr(i, 1), to.substr(i, 1), 1);
}

}  // namespace

void TPhoneticsMap::AddEnglish() {
  AddRule("b", "b", 1);
  AddRule("cia", "x", 1);
  AddRule("ch", "x", 2);
  AddAll(*this, {"ci", "ce", "cy"}, "s", 1);
  AddRule("c", "k", 1);
  // Two characters are consumed and the vowel stays: "judge" keeps "ju", gets "j" for "dg", and
  // the "e" adds nothing.
  AddAll(*this, {"dge", "dgy", "dgi"}, "j", 2);
  AddRule("d", "t", 1);
  AddRule("f", "f", 1);
  AddAll(*this, {"gha", "ghe", "ghi", "gho", "ghu", "ghy"}, "k", 2);
  AddRule("gh", "", 2);
  AddRule("gn", "n", 2);
  AddAll(*this, {"gi", "ge", "gy"}, "j", 1);
  AddRule("g", "k", 1);
  AddRule("h", "h", 1);
  // An "h" between two of these vowels is coded, and the second vowel is left to be read again.
  // These three-letter patterns win over the pairs below, which drop the "h".
  for (char v1 : std::string_view("aeiou")) {
    for (char v2 : std::string_view("aeiou")) AddRule(std::string{v1, 'h', v2}, "h", 2);
  }
  AddAll(*this, {"ah", "eh", "ih", "oh", "uh"}, "", 2);
  AddRule("j", "j", 1);
  AddRule("ck", "k", 2);
  AddLetters(*this, "klmn", "klmn");
  AddRule("ph", "f", 2);
  AddRule("p", "p", 1);
  AddRule("q", "k", 1);
  AddRule("r", "r", 1);
  AddRule("sh", "x", 2);
  AddAll(*this, {"sio", "sia"}, "x", 1);
  AddRule("s", "s", 1);
  AddAll(*this, {"tia", "tio"}, "x", 1);
  AddRule("th", "0", 2);
  AddRule("tch", "x", 3);
  AddRule("t", "t", 1);
  AddRule("v", "f", 1);
  AddAll(*this, {"wa", "we", "wi", "wo", "wu", "wy"}, "w", 1);
  AddRule("x", "ks", 1);
  AddAll(*this, {"ya", "ye", "yi", "yo", "yu"}, "y", 1);
  AddRule("yy", "y", 2);
  AddRule("z", "s", 1);
}

void TPhoneticsMap::AddRussian() {
  const std::string_view hard = "бвглмнпрст";
  // The letters take more than one byte in UTF-8, hence the walk by characters. Their codes are
  // two characters long, so three of them use up the default limit of 6.
  for (size_t at = 0; at < hard.size(); at = utf8::NextChar(hard, at)) {
    const std::string letter(hard.substr(at, utf8::CharLength(hard, at)));
    AddRule(letter, letter + "ь", 1);
  }
  AddRule("д"_w, "т"_w, 1);
  AddRule("з"_w, "с"_w, 1);
  AddRule("к"_w, "г"_w, 1);
  AddRule("ж"_w, "ш"_w, 1);
  AddRule("о"_w, "а"_w, 1);
  AddRule("оро"_w, "ора"_w, 3);
  AddRule("оло"_w, "ола"_w, 3);
  AddRule("нн"_w, "н"_w, 2);
  AddRule("сс"_w, "с"_w, 2);
  AddRule("ее"_w, "е"_w, 2);
  AddRule("жи"_w, "жы"_w, 2);
  AddRule("ши"_w, "шы"_w, 2);
  AddRule("щ"_w, "шь"_w, 1);
  AddRule("щу"_w, "шю"_w, 2);
  AddRule("сч"_w, "щ"_w, 2);
  AddRule("сш"_w, "ш"_w, 1);
}

void TPhoneticsMap::AddFrench() { AddLetters(*this, "bpckqdtlmnrgjxzsfv", "bbcccddlmmrggxxxff"); }

// Vowels, "h", "w" and "y" have no rule here: "robert" gives "robrd", its "t" coded as "d".
void TPhoneticsMap::AddGeneral() { AddLetters(*this, "bfpvcgjkqsxzdtlmnr", "bbbbkkkkkkkkddlmmr"); }

void TPhoneticsMap::SetLanguage(int32_t langId) {
  // Rules added by hand survive a call with the current language but are cleared by a change. The
  // low byte alone picks the set, so 1033 (0x409) and 2057 (0x809) load the same rules.
  if (langId == language_) return;
  language_ = langId;
  Clear();
  switch (langId & 0xFF) {
    case 0x09:
      AddEnglish();
      break;
    case 0x19:
      AddRussian();
      break;
    case 0x0C:
      AddFrench();
      break;
    default:
      AddGeneral();
      break;
  }
}
