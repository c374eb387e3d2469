#pragma once
// The four edge docks of a manager's form, placed by the form's align layout: top, bottom,
// left and right, before the client area.
#include "bars/model/types.h"
#include "platform/windows/alignlayout.h"

class TbxBarManager;

// Where the align layout puts a dock of that docking style.
TAlign LayoutAlignOf(TbxBarDockingStyle style);
// Makes the manager's edge docks on its owner form and adds them to the form's layout.
void CreateEdgeDocks(TbxBarManager& manager, TAlignLayout& layout);
