#pragma once
// The context menu of toolbars and docks outside customizing: the manager's toolbars menu at a
// screen point. The manager's open menus close first; an empty menu is not shown.
#include <QPoint>

class TbxBarManager;
class TbxOwnedLinksMenu;

// The shown menu; nullptr when it had no entries.
TbxOwnedLinksMenu* ShowToolbarsPopup(TbxBarManager& manager, QPoint point);
