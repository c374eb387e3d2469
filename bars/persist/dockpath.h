#pragma once
// A bar dock control named in a stored layout: its form's name, ".", its own name ("EditorForm.
// PaletteDock"), or its name alone when its form has none.
#include <string>
#include <string_view>

class TbxBarManager;
class TbxDockControl;

// "" for none.
std::string DockControlPath(const TbxDockControl* dock);
// The text before the first "." names a form, the rest a path of names inside it; without a "."
// the path lies inside the manager's own form. Names match ignoring case. Only a bar dock
// control of the manager is found; nullptr otherwise.
TbxDockControl* FindDockControl(const TbxBarManager& manager, std::string_view path);
