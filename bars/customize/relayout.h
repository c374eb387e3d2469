#pragma once
// Lays a bar window out again after its links changed; a docked window through its dock, whose
// rows give it its size.
class TCustombxBarControl;

void RelayoutBarWindow(TCustombxBarControl* window);
