// The ini form of saved bar layouts: its sections and keys in order, the file's other sections
// kept, and the markers that decide which stored bars and sub items count.
#include <gtest/gtest.h>

#include "bars/persist/barlayout.h"
#include "menus_layout_fixture.h"
#include "platform/settings/inifile.h"
#include "tests/support/test_env.h"

namespace barstest {
namespace {

// The form's object name and the manager's, each followed by a dot; the sections of a saved layout
// start with it.
const std::string kPrefix = "EditorForm.BarManager.";
using Lines = std::vector<std::string>;

TEST(BarMenusLayoutIni, SectionsHoldTheKeysInOrderAndOtherSectionsStay) {
  const std::string file = testenv::FreshDir("ini-order") + "bars.ini";
  {
    // UpdateFile puts these in-memory edits on disk, where the save will find them. Two sections
    // are foreign to this manager and must survive; Bar7 looks like the rest of a larger layout
    // and must go, so it is not among the sections expected below.
    TMemIniFile ini(file);
    ini.WriteString("Editor", "Font", "Courier");
    ini.WriteString("OtherForm.BarManager.Main", "BarCount", "0");
    ini.WriteString(kPrefix + "Bar7", "Row", "0");
    ini.UpdateFile();
  }
  LayoutForm f;
  f.Arrange();
  SaveToIniFile(*f.manager, file);
  TMemIniFile ini(file);
  const Lines sections = ini.ReadSections();
  // The kept sections come first, then the options, the bars with their links, and the sub item.
  // Bar 0 has one link, the File menu, and bar 1 has four after Arrange.
  EXPECT_EQ(sections, (Lines{"Editor",
                             "OtherForm.BarManager.Main",
                             kPrefix + "Main",
                             kPrefix + "Bar0",
                             kPrefix + "Bar0.ItemLink0",
                             kPrefix + "Bar1",
                             kPrefix + "Bar1.ItemLink0",
                             kPrefix + "Bar1.ItemLink1",
                             kPrefix + "Bar1.ItemLink2",
                             kPrefix + "Bar1.ItemLink3",
                             kPrefix + "Bar2",
                             kPrefix + "Bar2.ItemLink0",
                             kPrefix + "Bar2.ItemLink1",
                             kPrefix + "Bar3",
                             kPrefix + "Bar3.ItemLink0",
                             kPrefix + "Bar3.ItemLink1",
                             kPrefix + "SubItem_FileMenu",
                             kPrefix + "SubItem_FileMenu.ItemLink0",
                             kPrefix + "SubItem_FileMenu.ItemLink1",
                             kPrefix + "SubItem_FileMenu.ItemLink2"}));
  EXPECT_EQ(ini.ReadSectionValues(kPrefix + "Main"),
            (Lines{"MenusShowRecentItemsFirst=0", "ShowFullMenusAfterDelay=1", "LargeIcons=1",
                   "MenuAnimations=3", "ShowHint=0", "ShowShortCutInHint=1", "BarCount=4"}));
  EXPECT_EQ(ini.ReadSectionValues(kPrefix + "Bar2"),
            (Lines{"Caption=Bar 2", "DockedDockControl=EditorForm.PaletteDock",
                   "DockedDockingStyle=2", "DockedLeft=0", "DockedTop=0", "OneOnRow=0", "Row=2",
                   "FloatLeft=300", "FloatTop=200", "FloatClientWidth=120", "FloatClientHeight=48",
                   "DockingStyle=0", "Visible=1", "ItemLinkCount=2"}));
  // UserDefine=2 says the link has its own glyph, yet no key holds the glyph itself. The use count
  // is the starting 20 plus the two uses in Arrange.
  EXPECT_EQ(ini.ReadSectionValues(kPrefix + "Bar1.ItemLink3"),
            (Lines{"ItemName=CopyCmd", "BeginGroup=1", "UserDefine=2", "Visible=1", "UseCount=22",
                   "RecentIndex=1"}));
  // A sub item's link has no Visible key, unlike the bar link above.
  EXPECT_EQ(ini.ReadSectionValues(kPrefix + "SubItem_FileMenu.ItemLink2"),
            (Lines{"ItemName=CopyCmd", "BeginGroup=0", "UserDefine=1", "UserCaption=" + "Копия"_w,
                   "UseCount=20", "RecentIndex=1"}));
  EXPECT_EQ(ini.ReadString(kPrefix + "Bar3", "DockControl", ""), "EditorForm.PaletteDock");
  EXPECT_EQ(ini.ReadString("Editor", "Font", ""), "Courier");
}

TEST(BarMenusLayoutIni, OnlyBarsWithARowAndSubItemsWithACountAreRead) {
  const std::string file = testenv::FreshDir("ini-markers") + "bars.ini";
  LayoutForm saved;
  saved.Arrange();
  SaveToIniFile(*saved.manager, file);
  {
    TMemIniFile ini(file);
    // -1000 reads as no stored row, so bar 1 is treated like a bar the layout does not know:
    // hidden, with its design caption and its two design links instead of the saved four.
    ini.WriteInteger(kPrefix + "Bar1", "Row", -1000);
    // One above that marker still counts as stored, so bar 2 is read and goes floating as saved;
    // the row itself comes back as 0.
    ini.WriteInteger(kPrefix + "Bar2", "Row", -999);
    // A count of -1 likewise leaves the menu's links alone: the two of the design stay, not the
    // three saved.
    ini.WriteInteger(kPrefix + "SubItem_FileMenu", "ItemLinkCount", -1);
    ini.DeleteKey(kPrefix + "Bar2", "Visible");
    ini.UpdateFile();
  }
  LayoutForm loaded;
  LoadFromIniFile(*loaded.manager, file);
  EXPECT_FALSE(loaded.Bar(1).Visible());
  EXPECT_EQ(loaded.Bar(1).Caption(), "Bar 1");
  EXPECT_EQ(loaded.Bar(1).ItemLinks().Count(), 2);
  EXPECT_FALSE(loaded.Bar(2).Visible());  // read, without a stored visibility
  EXPECT_EQ(loaded.Bar(2).DockingStyle(), dsNone);
  EXPECT_EQ(loaded.Bar(2).Row(), 0);
  EXPECT_EQ(loaded.fileMenu->ItemLinks().Count(), 2);
}

}  // namespace
}  // namespace barstest
