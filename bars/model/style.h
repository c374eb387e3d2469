#pragma once
// Which style the bars draw in and which painter draws it: the manager's Style, resolved through
// its look-and-feel when it is bmsUseLookAndFeel.
#include "bars/model/types.h"
#include "look/lookandfeel.h"

enum class TbxPainterKind { Standard, Enhanced, Flat, XP, Office11 };

TbxBarManagerStyle EffectiveBarStyle(TbxBarManagerStyle style, TlkLookAndFeelKind kind,
                                     bool nativeStyle, bool themesAvailable);
TbxPainterKind PainterForStyle(TbxBarManagerStyle effectiveStyle, bool themesAvailable);
