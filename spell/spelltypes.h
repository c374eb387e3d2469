#pragma once
// Enumerations shared by the spell checker's parts.
#include <cstdint>

// What a check covers.
enum TSpellCheckScope : int {
  chkSelection = 0,
  chkFromCaret = 1,
  chkWholeText = 2,
  chkSelectionThenRest = 3,
  chkPositioned = 4
};

// Options; a set is a 16-bit word, bit n for the n-th value.
enum TSpellOption : int {
  soLiveSpelling, soLiveCorrect, soUpcase, soNumbers, soHTML, soInternet, soQuoted,
  soAbbreviations, soPrimaryOnly, soRepeated, soDUalCaps, soUser1, soUser2, soUser3, soUser4
};
using TSpellOptions = uint16_t;
constexpr TSpellOptions OptionBit(TSpellOption o) { return static_cast<TSpellOptions>(1u << o); }
constexpr bool HasOption(TSpellOptions set, TSpellOption o) { return (set & OptionBit(o)) != 0; }

enum TCaseModification : int {
  cmNone, cmInitialCaps, cmInitialCapsOrUpcase, cmAnyCase, cmCustom
};
