/*
 * Switches the extended bar items on and off for the whole program. Starting sets the first day of
 * the week, ties each item class to the control that shows it, and installs the accessibility
 * support; stopping takes these back. A single flag makes repeated calls of either harmless, and
 * after a stop the items can be started again.
 */
#include "barsext/items/startup.h"

#include <QLocale>
#include <array>
#include <typeinfo>

#include "bars/controls/combolistcontrol.h"
#include "bars/controls/containercontrol.h"
#include "bars/items/itemclasses.h"
#include "barsext/access/extaccess.h"
#include "barsext/container/controlcontainercontrol.h"
#include "barsext/container/controlcontaineritem.h"
#include "barsext/date/datecombo.h"
#include "barsext/date/datecombocontrol.h"
#include "barsext/date/datetext.h"
#include "barsext/items/colorcombo.h"
#include "barsext/items/combocontrols.h"
#include "barsext/items/fontnamecombo.h"
#include "barsext/items/imagecombo.h"
#include "barsext/items/inplacesubitem.h"
#include "barsext/items/inplacesubitemcontrol.h"
#include "barsext/items/largebutton.h"
#include "barsext/items/largebuttoncontrol.h"
#include "barsext/items/mrulistitem.h"
#include "barsext/items/spinedit.h"
#include "barsext/items/spineditcontrol.h"
#include "barsext/items/staticcontrol.h"
#include "barsext/items/toolbarslistitem.h"
#include "barsext/items/treeviewcombo.h"

namespace {

// In registration order.
std::array<TbxItemClassEntry, 13> ItemClasses() {
  // Each entry pairs an item's type with a maker for its control. A new item class needs a row
  // here and a larger array size; starting and stopping both build their list from this table, so
  // one row serves both.
  return {{
      {typeid(TbxBarStatic), ControlOf<TbxBarStaticControl>()},
      {typeid(TbxBarLargeButton), ControlOf<TbxBarLargeButtonControl>()},
      {typeid(TbxBarColorCombo), ControlOf<TbxBarColorComboControl>()},
      {typeid(TbxBarFontNameCombo), ControlOf<TbxBarComboControl>()},
      {typeid(TbxBarDateCombo), ControlOf<TbxBarDateComboControl>()},
      {typeid(TbxBarTreeViewCombo), ControlOf<TbxBarTreeViewComboControl>()},
      {typeid(TbxBarImageCombo), ControlOf<TbxBarImageComboControl>()},
      {typeid(TbxBarToolbarsListItem), ControlOf<TbxBarToolbarsListItemControl>()},
      {typeid(TbxBarSpinEdit), ControlOf<TbxBarSpinEditControl>()},
      {typeid(TbxBarControlContainerItem), ControlOf<TbxBarControlContainerControl>()},
      {typeid(TbxBarProgressItem), ControlOf<TbxBarProgressControl>()},
      {typeid(TbxBarMRUListItem), ControlOf<TbxBarContainerItemControl>()},
      {typeid(TbxBarInPlaceSubItem), ControlOf<TbxBarInPlaceSubItemControl>()},
  }};
}

bool started = false;

}  // namespace

void StartBarExtItems() {
  // A second start would register the classes again.
  if (started) return;
  started = true;
  // Takes the default locale as it is now; a later QLocale::setDefault does not change the day
  // until the next stop and start.
  bxdate::SetFirstDayOfWeek(bxdate::FirstDayOfWeekOf(QLocale()));
  RegisterPublicBarItemClasses(ItemClasses());
  InstallBarExtAccessibility();
}

void StopBarExtItems() {
  // Without a start there is nothing to take back, and the day of the week is left alone.
  if (!started) return;
  started = false;
  UnregisterBarItemClasses(ItemClasses());
  RemoveBarExtAccessibility();
  // Drops the day taken from the locale, so that it does not outlive the items.
  bxdate::SetFirstDayOfWeek(0);
}
