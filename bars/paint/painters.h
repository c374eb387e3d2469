#pragma once
// The one painter of each kind, which the manager's PainterClass names.
#include "bars/paint/painter.h"
#include "bars/style.h"

const TbxBarItemControlPainter& BarPainter(TbxPainterKind kind);
