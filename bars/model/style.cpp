/*
 * Resolves a style in two steps: first to a concrete style, then to the painter for it.
 */
#include "bars/model/style.h"

TbxBarManagerStyle EffectiveBarStyle(TbxBarManagerStyle style, TlkLookAndFeelKind kind,
                                     bool nativeStyle, bool themesAvailable) {
  // An explicit bmsXP passes even without themes; PainterForStyle then falls back to Enhanced.
  if (style != bmsUseLookAndFeel) return style;
  // Native style wins over the kind, but only with themes; otherwise the kind below decides.
  if (nativeStyle && themesAvailable) return bmsXP;
  switch (kind) {
    case lfFlat:
      return bmsEnhanced;
    case lfStandard:
      return bmsStandard;
    case lfUltraFlat:
      return bmsFlat;
    case lfOffice11:
      return bmsOffice11;
  }
  return bmsStandard;
}

TbxPainterKind PainterForStyle(TbxBarManagerStyle effectiveStyle, bool themesAvailable) {
  switch (effectiveStyle) {
    case bmsFlat:
      return TbxPainterKind::Flat;
    case bmsXP:
      return themesAvailable ? TbxPainterKind::XP : TbxPainterKind::Enhanced;
    case bmsEnhanced:
      return TbxPainterKind::Enhanced;
    case bmsOffice11:
      return TbxPainterKind::Office11;
    default:
      return TbxPainterKind::Standard;
  }
}
