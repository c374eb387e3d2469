// A docked bar's first window takes the row and place the bar stores, whatever order the windows
// are made in: shown one by one, or all at once by a layout load.
#include <string>

#include "bars/persist/barlayout.h"
#include "platform/settings/inifile.h"
#include "tests/bars/toolbar_fixture.h"
#include "tests/support/test_env.h"

namespace barstest {
namespace {

class BarWindowStoredRows : public ToolbarForm {
 protected:
  // A hidden bar docked at the top, stored on `row` at `left`.
  TbxBar& StoredBar(int row, int left, bool oneOnRow = false) {
    TbxBar& bar = MakeBar({"Один", "Два"}, {});
    bar.SetDockingStyle(dsTop);
    bar.SetRow(row);
    bar.SetDockedLeft(left);
    bar.OneOnRow = oneOnRow;
    return bar;
  }
  // The rows of the top dock with windows, as bar captions' numbers ("1 2|3").
  std::string TopRows() {
    TbxDockControl* dock = manager->Docks().EdgeDock(dsTop);
    std::string rows;
    for (int r = 0; r < dock->RowCount(); ++r) {
      if (dock->ColumnCount(r) == 0) continue;
      if (!rows.empty()) rows += "|";
      for (int c = 0; c < dock->ColumnCount(r); ++c) {
        if (c > 0) rows += " ";
        rows += std::to_string(dock->BarAt(r, c)->Bar().Index());
      }
    }
    return rows;
  }
};

TEST_F(BarWindowStoredRows, WindowsShownInAnyOrderTakeTheStoredRowsAndPlaces) {
  struct Stored {
    int row, left;
    bool oneOnRow;
  };
  const Stored stored[] = {{2, 0, false}, {1, 200, false}, {0, 0, true}, {1, 0, false}};
  for (const Stored& s : stored) StoredBar(s.row, s.left, s.oneOnRow);
  const std::vector<int> orders[] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 3, 2}, {0, 3, 2, 1}};
  for (const std::vector<int>& order : orders) {
    for (int i = 0; i < 4; ++i) {
      // Hiding a bar moves the rows below it up: each order starts from the stored places.
      TbxBar& bar = *manager->Bars().Items(i);
      bar.SetVisible(false);
      bar.SetRow(stored[i].row);
      bar.SetDockedLeft(stored[i].left);
      bar.OneOnRow = stored[i].oneOnRow;
    }
    for (int i : order) manager->Bars().Items(i)->SetVisible(true);
    EXPECT_EQ(TopRows(), "2|3 1|0") << order[0] << order[1] << order[2] << order[3];
  }
}

TEST_F(BarWindowStoredRows, AWholeRowBarMadeLastTakesItsStoredRowAboveTheOthers) {
  // As the main window's design makes them: the toolbars first, the menu bar on row 0 last.
  StoredBar(1, 0).SetVisible(true);
  StoredBar(2, 0).SetVisible(true);
  TbxBar& menu = StoredBar(0, 0);
  menu.SetIsMainMenu(true);
  menu.SetVisible(true);
  EXPECT_EQ(TopRows(), "2|0|1");
  EXPECT_EQ(WindowOf(menu).y(), 0);
  EXPECT_GT(WindowOf(*manager->Bars().Items(0)).y(), WindowOf(menu).y());
}

TEST_F(BarWindowStoredRows, ALoadedLayoutComesBackWithItsRowsAndTheNextSaveStoresThemAgain) {
  for (int i = 0; i < 4; ++i) StoredBar(0, 0);
  for (int i = 0; i < 4; ++i) manager->Bars().Items(i)->SetVisible(true);
  // Saved as bar 3 on row 0, bars 1 and 0 on row 1, bar 2 alone on row 2.
  const int rows[] = {1, 1, 2, 0};
  const int lefts[] = {150, 0, 0, 0};
  const std::string file = testenv::FreshDir("stored-rows") + "bars.ini";
  form->setObjectName("Form");
  manager->setObjectName("Manager");
  SaveToIniFile(*manager, file);
  {
    TMemIniFile ini(file);
    for (int i = 0; i < 4; ++i) {
      const std::string section = "Form.Manager.Bar" + std::to_string(i);
      ini.WriteInteger(section, "Row", rows[i]);
      ini.WriteInteger(section, "DockedLeft", lefts[i]);
      ini.WriteBool(section, "OneOnRow", i >= 2);
    }
    ini.UpdateFile();
  }
  LoadFromIniFile(*manager, file);
  EXPECT_EQ(TopRows(), "3|1 0|2");
  form->resize(520, 300);  // the windows move and store their places
  SaveToIniFile(*manager, file);
  TMemIniFile ini(file);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ini.ReadInteger("Form.Manager.Bar" + std::to_string(i), "Row", -1), rows[i]) << i;
}

TEST_F(BarWindowStoredRows, ADamagedRowMakesNoRowsBeyondTheBars) {
  StoredBar(0, 0).SetVisible(true);
  TbxBar& far = StoredBar(1'000'000'000, 0);
  far.SetVisible(true);
  EXPECT_LE(manager->Docks().EdgeDock(dsTop)->RowCount(), manager->Bars().Count() + 1);
  EXPECT_EQ(TopRows(), "0|1");
}

}  // namespace
}  // namespace barstest
