/*
 * Hands out one shared painter per kind. The first call builds all five and they last until the
 * program exits, so callers may keep the reference; a kind without its own case gets the enhanced
 * painter.
 */
#include "bars/paint/painters.h"

#include "bars/paint/enhancedpainter.h"
#include "bars/paint/office11painter.h"
#include "bars/paint/xppainter.h"

const TbxBarItemControlPainter& BarPainter(TbxPainterKind kind) {
  static const TbxBarItemControlStandardPainter standard;
  static const TbxBarItemControlEnhancedPainter enhanced;
  static const TbxBarItemControlFlatPainter flat;
  static const TbxBarItemControlOffice11Painter office11;
  static const TbxBarItemControlXPPainter xp;
  switch (kind) {
    case TbxPainterKind::Standard:
      return standard;
    case TbxPainterKind::Flat:
      return flat;
    case TbxPainterKind::Office11:
      return office11;
    case TbxPainterKind::XP:
      return xp;
    default:
      return enhanced;
  }
}
