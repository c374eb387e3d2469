/*
 * Creates one dock control for each edge style and adds it to the align layout with the matching
 * alignment.
 */
#include "bars/dock/edgedocks.h"

#include "bars/dock/dockcontrol.h"
#include "bars/model/manager.h"

TAlign LayoutAlignOf(TbxBarDockingStyle style) {
  switch (style) {
    case dsLeft:
      return TAlign::Left;
    case dsRight:
      return TAlign::Right;
    case dsBottom:
      return TAlign::Bottom;
    case dsTop:
      return TAlign::Top;
    // Any style other than the four edges gets no alignment.
    default:
      return TAlign::None;
  }
}

void CreateEdgeDocks(TbxBarManager& manager, TAlignLayout& layout) {
  for (const TbxBarDockingStyle style : {dsTop, dsBottom, dsLeft, dsRight})
    layout.AddWidget(new TbxDockControl(manager.OwnerForm(), style, &manager),
                     LayoutAlignOf(style));
}
