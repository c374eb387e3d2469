#pragma once
// The one painter of each kind, which the manager's PainterClass names.
#include "bars/model/style.h"
#include "bars/paint/painter.h"

const TbxBarItemControlPainter& BarPainter(TbxPainterKind kind);
