#pragma once
// Whether a bar may take a docking style in a dock (nullptr: floating or the form's edge docks):
// the bar's NotDocking, then the manager's for the form's edges or the dock's own CanDock
// elsewhere; the manager's OnDocking has the last word.
#include "bars/model/types.h"

class TbxDockControl;
class TbxDockableBar;

bool DoDocking(TbxDockableBar& window, TbxBarDockingStyle style, TbxDockControl* dock);
