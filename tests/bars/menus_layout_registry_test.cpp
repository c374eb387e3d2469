// The registry form of saved bar layouts: its values, types and order, what a save erases and
// how a load treats values it cannot read.
#include <gtest/gtest.h>

#include "bars/persist/barlayout.h"
#include "menus_layout_fixture.h"
#include "platform/settings/registry.h"

namespace barstest {
namespace {

const std::string kKey = "\\Software\\LayoutTests\\Registry";

class BarMenusLayoutRegistry : public testing::Test {
 protected:
  void SetUp() override {
    ResetRegistryForTesting();
    TRegistry().DeleteKey(kKey);
  }

  // Gives the names in the order the registry returns them, which the tests take as the order of
  // writing. EXPECT is used because ASSERT cannot leave a function that returns a value.
  std::vector<std::string> ValueNames(const std::string& subkey) {
    TRegistry registry;
    EXPECT_TRUE(registry.OpenKeyReadOnly(kKey + subkey)) << subkey;
    return registry.GetValueNames();
  }
};

using Names = std::vector<std::string>;

TEST_F(BarMenusLayoutRegistry, ValuesAreWrittenInOrderWithTheirTypes) {
  LayoutForm f;
  f.Arrange();
  SaveToRegistry(*f.manager, kKey + "\\");  // one trailing "\" is dropped
  // Bar 1 remembers no dock control, so no DockedDockControl follows the caption.
  const Names bar = {"Caption",           "DockedDockingStyle", "DockedLeft",
                     "DockedTop",         "OneOnRow",           "Row",
                     "FloatLeft",         "FloatTop",           "FloatClientWidth",
                     "FloatClientHeight", "DockingStyle",       "Visible",
                     "ItemLinkCount"};
  struct Case {
    const char* subkey;
    Names names;
  };
  // Link values depend on what the user changed: link 0 has a paint style and a width, link 1 a
  // caption, link 3 a glyph. The sub item's link goes without Visible.
  const Case cases[] = {
      {"",
       {"MenusShowRecentItemsFirst", "ShowFullMenusAfterDelay", "LargeIcons", "MenuAnimations",
        "ShowHint", "ShowShortCutInHint", "BarCount"}},
      {"\\Bar1", bar},
      {"\\Bar1\\ItemLink0",
       {"ItemName", "BeginGroup", "UserDefine", "UserPaintStyle", "UserWidth", "Visible",
        "UseCount", "RecentIndex"}},
      {"\\Bar1\\ItemLink1",
       {"ItemName", "BeginGroup", "UserDefine", "UserCaption", "Visible", "UseCount",
        "RecentIndex"}},
      {"\\Bar1\\ItemLink3",
       {"ItemName", "BeginGroup", "UserDefine", "UserGlyph", "Visible", "UseCount", "RecentIndex"}},
      {"\\SubItem_FileMenu", {"ItemLinkCount"}},
      {"\\SubItem_FileMenu\\ItemLink2",
       {"ItemName", "BeginGroup", "UserDefine", "UserCaption", "UseCount", "RecentIndex"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueNames(c.subkey), c.names) << c.subkey;

  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(kKey + "\\Bar1\\ItemLink3"));
  EXPECT_EQ(registry.ReadBinaryData("UserDefine"), std::string(1, udGlyph));
  // A bitmap file begins with BM, so this form keeps the glyph itself and not just its flag.
  EXPECT_EQ(registry.ReadBinaryData("UserGlyph").substr(0, 2), "BM");
  EXPECT_TRUE(registry.ReadBool("BeginGroup"));
  ASSERT_TRUE(registry.OpenKeyReadOnly(kKey + "\\Bar2"));
  EXPECT_EQ(registry.ReadInteger("DockingStyle"), dsNone);
  EXPECT_EQ(registry.ReadInteger("FloatClientWidth"), 120);
  EXPECT_EQ(registry.ReadString("Caption"), "Bar 2");

  // A save leaves the key's own values in place, so without this delete the menu options of the
  // first save would still be there and front() would name one of them.
  TRegistry().DeleteKey(kKey);
  f.manager->Look().SetStyle(bmsStandard);  // no recent use: no menu options, no use counts
  SaveToRegistry(*f.manager, kKey);
  EXPECT_EQ(ValueNames("").front(), "LargeIcons");
  EXPECT_EQ(ValueNames("\\Bar1\\ItemLink0").back(), "Visible");
}

TEST_F(BarMenusLayoutRegistry, ASaveErasesEverySubkeyButKeepsTheKeysValues) {
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kKey + "\\Bar7\\ItemLink0", true));
    ASSERT_TRUE(registry.OpenKey(kKey + "\\Window\\Deeper", true));
    // Back to the layout key itself, so that Width becomes one of its values and not one of the
    // Deeper key's.
    ASSERT_TRUE(registry.OpenKey(kKey, false));
    registry.WriteInteger("Width", 800);
  }
  LayoutForm f(2);
  SaveToRegistry(*f.manager, kKey);
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(kKey));
  // Bar7 and Window are both gone: the save does not ask whether a subkey belonged to a layout.
  EXPECT_EQ(registry.GetKeyNames(), (Names{"Bar0", "Bar1", "SubItem_FileMenu"}));
  EXPECT_EQ(registry.ReadInteger("Width"), 800);
}

TEST_F(BarMenusLayoutRegistry, AValueThatFailsToReadEndsItsBarOrLink) {
  {
    LayoutForm saved;  // gone before the load, which finds docks by their form's name
    saved.Arrange();
    SaveToRegistry(*saved.manager, kKey);
  }
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kKey + "\\Bar1", false));
    // Values are read in the order they are written, so a failure here keeps the caption, read
    // earlier, and skips DockedLeft and the docking style. The bar's four links still load.
    registry.WriteString("DockedDockingStyle", "dsLeft");  // an integer expected
    ASSERT_TRUE(registry.OpenKey(kKey + "\\Bar1\\ItemLink1", false));
    // The link has its item by the time this fails, but its user caption is not reached.
    registry.DeleteValue("BeginGroup");
    ASSERT_TRUE(registry.OpenKey(kKey + "\\Bar2", false));
    // The dock control comes before this value and the float size after it, so the first is
    // restored and the width stays 0.
    registry.DeleteValue("DockedDockingStyle");
    ASSERT_TRUE(registry.OpenKey(kKey + "\\Bar3", false));
    registry.WriteInteger("DockingStyle", 9);  // no such style
    // Visible follows DockingStyle, so this false is not reached and the bar stays shown.
    registry.WriteBool("Visible", false);
  }
  LayoutForm loaded;
  // Differs from the stored 3, so the check below can tell that the value was left alone.
  loaded.Bar(1).SetDockedLeft(11);
  LoadFromRegistry(*loaded.manager, kKey);
  TbxBar& bar1 = loaded.Bar(1);
  EXPECT_TRUE(bar1.Visible());
  EXPECT_EQ(bar1.Caption(), "Стандартная"_w);
  EXPECT_EQ(bar1.DockedLeft(), 11);
  EXPECT_EQ(bar1.DockingStyle(), dsTop);
  ASSERT_EQ(bar1.ItemLinks().Count(), 4);
  EXPECT_EQ(bar1.ItemLinks().Items(1)->Caption(), "&Save");  // its caption came later
  TbxBar& bar2 = loaded.Bar(2);
  EXPECT_TRUE(bar2.Visible());
  EXPECT_EQ(bar2.DockedDockControl, loaded.paletteDock);
  EXPECT_EQ(bar2.FloatClientWidth, 0);
  EXPECT_EQ(bar2.DockingStyle(), dsTop);
  TbxBar& bar3 = loaded.Bar(3);
  EXPECT_TRUE(bar3.Visible());
  EXPECT_EQ(bar3.DockControl(), loaded.paletteDock);
  EXPECT_EQ(bar3.DockingStyle(), dsTop);
}

TEST_F(BarMenusLayoutRegistry, WithoutBarCountBarsStayAsTheyAreAndTheRestLoads) {
  LayoutForm saved;
  saved.Arrange();
  SaveToRegistry(*saved.manager, kKey);
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kKey, false));
    registry.DeleteValue("BarCount");
  }
  LayoutForm loaded;
  const std::string before = Describe(*loaded.manager);
  LoadFromRegistry(*loaded.manager, kKey);
  EXPECT_TRUE(loaded.manager->Images().LargeIcons());
  EXPECT_EQ(loaded.manager->Options.MenuAnimations, maSlide);
  // Three links, Copy included, where the design has two: sub items load without the bar count.
  EXPECT_EQ(loaded.fileMenu->ItemLinks().Count(), 3);
  // Cuts out the bar lines, from the break after the options line up to the first sub item,
  // because the options and the menu are expected to change.
  auto bars = [](const std::string& text) {
    const std::size_t from = text.find('\n');
    return text.substr(from, text.find("sub item") - from);
  };
  EXPECT_EQ(bars(Describe(*loaded.manager)), bars(before));
}

}  // namespace
}  // namespace barstest
