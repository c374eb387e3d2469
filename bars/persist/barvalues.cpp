/*
 * Writes a bar's caption, positions, docking and visibility to a layout section and reads them
 * back under the same names. Docks are stored as paths and looked up again among the bar manager's
 * docks. For many values the bar's present one is the fallback, but not for docks, row and
 * visibility.
 */
#include "bars/persist/barvalues.h"

#include "bars/dock/dockcontrol.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "bars/persist/dockpath.h"
#include "bars/persist/layoutsection.h"

namespace {

void SaveDock(TbxLayoutSection& section, const char* name, const TbxDockControl* dock) {
  // A bar without a dock leaves no value behind, which LoadDock reads as "" and turns back into no
  // dock.
  if (dock) section.WriteString(name, DockControlPath(dock));
}

TbxDockControl* LoadDock(const TbxBar& bar, const TbxLayoutSection& section, const char* name) {
  return FindDockControl(bar.BarManager(), section.ReadString(name, ""));
}

}  // namespace

void SaveBarValues(const TbxBar& bar, TbxLayoutSection& section) {
  section.WriteString("Caption", bar.Caption());
  SaveDock(section, "DockedDockControl", bar.DockedDockControl);
  // The dock's own style comes before the style remembered in the bar, so the stored pair of dock
  // and style agrees.
  section.WriteInteger("DockedDockingStyle", bar.DockedDockControl
                                                 ? bar.DockedDockControl->DockingStyle()
                                                 : bar.DockedDockingStyle());
  section.WriteInteger("DockedLeft", bar.DockedLeft());
  section.WriteInteger("DockedTop", bar.DockedTop());
  section.WriteBool("OneOnRow", bar.OneOnRow);
  section.WriteInteger("Row", bar.Row());
  section.WriteInteger("FloatLeft", bar.FloatLeft);
  section.WriteInteger("FloatTop", bar.FloatTop);
  section.WriteInteger("FloatClientWidth", bar.FloatClientWidth);
  section.WriteInteger("FloatClientHeight", bar.FloatClientHeight);
  SaveDock(section, "DockControl", bar.DockControl());
  section.WriteInteger("DockingStyle", bar.DockingStyle());
  section.WriteBool("Visible", bar.Visible());
}

void LoadBarValues(TbxBar& bar, const TbxLayoutSection& section) {
  bar.SetCaption(ReadCaption(section, "Caption", bar.Caption()));
  // Unlike the positions below, this does not keep what the bar had: a missing name, or a dock
  // that cannot be found, clears it.
  bar.DockedDockControl = LoadDock(bar, section, "DockedDockControl");
  bar.SetDockedDockingStyle(
      ReadOrdinal(section, "DockedDockingStyle", bar.DockedDockingStyle(), dsBottom));
  bar.SetDockedLeft(section.ReadInteger("DockedLeft", bar.DockedLeft()));
  bar.SetDockedTop(section.ReadInteger("DockedTop", bar.DockedTop()));
  bar.OneOnRow = section.ReadBool("OneOnRow", bar.OneOnRow);
  // A row that cannot be read puts the bar below the rows that could: it pushes none of them.
  bar.SetRow(section.ReadNumber("Row").value_or(bar.BarManager().Bars().Count()));
  bar.FloatLeft = section.ReadInteger("FloatLeft", bar.FloatLeft);
  bar.FloatTop = section.ReadInteger("FloatTop", bar.FloatTop);
  bar.FloatClientWidth = section.ReadInteger("FloatClientWidth", bar.FloatClientWidth);
  bar.FloatClientHeight = section.ReadInteger("FloatClientHeight", bar.FloatClientHeight);
  // Set before the docking style, so the stored style is applied to a bar that already has its
  // dock.
  bar.SetDockControl(LoadDock(bar, section, "DockControl"));
  bar.SetDockingStyle(ReadOrdinal(section, "DockingStyle", bar.DockingStyle(), dsBottom));
  // A missing value hides the bar, even one that is visible now.
  bar.SetVisible(section.ReadBool("Visible", false));
}
