#include "bars/persist/barvalues.h"

#include "bars/bar.h"
#include "bars/persist/layoutsection.h"

void SaveBarValues(const TbxBar& bar, TbxLayoutSection& section) {
  section.WriteString("Caption", bar.Caption());
  section.WriteInteger("DockedDockingStyle", bar.DockedDockingStyle());
  section.WriteInteger("DockedLeft", bar.DockedLeft());
  section.WriteInteger("DockedTop", bar.DockedTop());
  section.WriteBool("OneOnRow", bar.OneOnRow);
  section.WriteInteger("Row", bar.Row());
  section.WriteInteger("FloatLeft", bar.FloatLeft);
  section.WriteInteger("FloatTop", bar.FloatTop);
  section.WriteInteger("FloatClientWidth", bar.FloatClientWidth);
  section.WriteInteger("FloatClientHeight", bar.FloatClientHeight);
  section.WriteInteger("DockingStyle", bar.DockingStyle());
  section.WriteBool("Visible", bar.Visible());
}

void LoadBarValues(TbxBar& bar, const TbxLayoutSection& section) {
  bar.SetCaption(section.ReadString("Caption", bar.Caption()));
  bar.SetDockedDockingStyle(
      ReadOrdinal(section, "DockedDockingStyle", bar.DockedDockingStyle(), dsBottom));
  bar.SetDockedLeft(section.ReadInteger("DockedLeft", bar.DockedLeft()));
  bar.SetDockedTop(section.ReadInteger("DockedTop", bar.DockedTop()));
  bar.OneOnRow = section.ReadBool("OneOnRow", bar.OneOnRow);
  bar.SetRow(section.ReadInteger("Row", bar.Row()));
  bar.FloatLeft = section.ReadInteger("FloatLeft", bar.FloatLeft);
  bar.FloatTop = section.ReadInteger("FloatTop", bar.FloatTop);
  bar.FloatClientWidth = section.ReadInteger("FloatClientWidth", bar.FloatClientWidth);
  bar.FloatClientHeight = section.ReadInteger("FloatClientHeight", bar.FloatClientHeight);
  bar.SetDockingStyle(ReadOrdinal(section, "DockingStyle", bar.DockingStyle(), dsBottom));
  bar.SetVisible(section.ReadBool("Visible", false));
}
