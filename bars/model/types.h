#pragma once
// The enumerations the bar framework shares: styles, docking, item visibility and the user's
// overrides of a link.
#include <cstdint>

enum TbxBarManagerStyle : std::uint8_t {
  bmsStandard,
  bmsEnhanced,
  bmsFlat,
  bmsXP,
  bmsOffice11,
  bmsUseLookAndFeel
};
enum TbxBarDockingStyle : std::uint8_t { dsNone, dsLeft, dsTop, dsRight, dsBottom };
enum TbxBarItemVisible : std::uint8_t { ivNever, ivInCustomizing, ivAlways };
enum TbxBarMenuAnimations : std::uint8_t { maNone, maRandom, maUnfold, maSlide, maFade };
enum TbxBarBorderStyle : std::uint8_t { bbsNone, bbsSingle };
enum TbxBarItemAlign : std::uint8_t { iaLeft, iaCenter, iaRight, iaClient };
enum TbxBarPaintStyle : std::uint8_t { psStandard, psCaption, psCaptionInMenu, psCaptionGlyph };
enum TbxBarButtonStyle : std::uint8_t { bsDefault, bsChecked, bsDropDown };

// The user's overrides of a link, one bit each (stored as one byte in saved layouts).
using TbxBarUserDefines = std::uint8_t;
inline constexpr TbxBarUserDefines udCaption = 0x01;
inline constexpr TbxBarUserDefines udGlyph = 0x02;
inline constexpr TbxBarUserDefines udPaintStyle = 0x04;
inline constexpr TbxBarUserDefines udWidth = 0x08;

inline bool IsVerticalStyle(TbxBarDockingStyle style) {
  return style == dsLeft || style == dsRight;
}
