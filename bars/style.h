#pragma once
// Which style the bars draw in and which painter draws it: the manager's Style, resolved through
// its look-and-feel when it is bmsUseLookAndFeel.
#include "bars/types.h"

enum TbxLookAndFeelKind : std::uint8_t { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };
enum class TbxPainterKind { Standard, Enhanced, Flat, XP, Office11 };

TbxBarManagerStyle EffectiveBarStyle(TbxBarManagerStyle style, TbxLookAndFeelKind kind,
                                     bool nativeStyle, bool themesAvailable);
TbxPainterKind PainterForStyle(TbxBarManagerStyle effectiveStyle, bool themesAvailable);
