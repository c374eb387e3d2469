/*
 * Hands out one shared constant painter per look. All four in LookAndFeelPainter are built on its
 * first call, whichever kind is asked for; callers get references they must not delete. An
 * unlisted kind gets the ultra-flat painter.
 */
#include "look/lfflatpainter.h"
#include "look/lfoffice11painter.h"
#include "look/lfpainter.h"
#include "look/lfstandardpainter.h"
#include "look/lfultraflatpainter.h"
#include "look/lfxppainter.h"

const TlkCustomLookAndFeelPainter& LookAndFeelPainter(TlkLookAndFeelKind kind) {
  static const TlkFlatLookAndFeelPainter flat;
  static const TlkStandardLookAndFeelPainter standard;
  static const TlkUltraFlatLookAndFeelPainter ultraFlat;
  static const TlkOffice11LookAndFeelPainter office11;
  switch (kind) {
    case lfFlat:
      return flat;
    case lfStandard:
      return standard;
    case lfOffice11:
      return office11;
    default:
      return ultraFlat;
  }
}

const TlkCustomLookAndFeelPainter& NativeLookAndFeelPainter() {
  static const TlkWinXPLookAndFeelPainter native;
  return native;
}
