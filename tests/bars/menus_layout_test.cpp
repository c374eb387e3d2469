// Saved bar layouts in both stored forms: what a save keeps comes back, and layouts that do not
// fit the form (more or fewer bars, unknown items, gaps, damaged counts) load sensibly.
#include <gtest/gtest.h>

#include <climits>

#include "bars/model/managerlist.h"
#include "bars/persist/barlayout.h"
#include "menus_layout_fixture.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "tests/support/test_env.h"

namespace barstest {
namespace {

// One stored form, with the raw edits the tests make to a saved layout. Sections are named as
// in the layout: "" for the options, "Bar4", "Bar4.ItemLink0".
struct StoredForm {
  const char* name;
  // The tests also compare this pointer with kIni.save to tell which form they run.
  void (*save)(const TbxBarManager&, const std::string& where);
  void (*load)(TbxBarManager&, const std::string& where);
  void (*setInteger)(const std::string& where, const std::string& section, const char* value,
                     int number);
  void (*erase)(const std::string& where, const std::string& section);
  std::string (*place)(const std::string& test);
};

// Dots in the section become key levels: "Bar4.ItemLink0" gives Bar4\ItemLink0 below where, and
// the empty section is the layout's key itself.
std::string RegistryKey(const std::string& where, std::string section) {
  for (char& c : section)
    if (c == '.') c = '\\';
  return section.empty() ? where : where + "\\" + section;
}

// The options have a section of their own here: "" gives EditorForm.BarManager.Main and "Bar4"
// gives EditorForm.BarManager.Bar4. The prefix repeats the object names set by LayoutForm.
std::string IniSection(std::string section) {
  return "EditorForm.BarManager." + (section.empty() ? std::string("Main") : section);
}

const StoredForm kRegistry{
    "Registry",
    [](const TbxBarManager& m, const std::string& where) { SaveToRegistry(m, where); },
    [](TbxBarManager& m, const std::string& where) { LoadFromRegistry(m, where); },
    [](const std::string& where, const std::string& section, const char* value, int number) {
      TRegistry registry;
      // False means the key must exist already, so a misspelt section fails the test. The ASSERT
      // leaves just this function, not the test that called it.
      ASSERT_TRUE(registry.OpenKey(RegistryKey(where, section), false));
      registry.WriteInteger(value, number);
    },
    [](const std::string& where, const std::string& section) {
      ASSERT_TRUE(TRegistry().DeleteKey(RegistryKey(where, section)));
    },
    [](const std::string& test) { return "\\Software\\LayoutTests\\" + test; }};

const StoredForm kIni{
    "Ini",
    [](const TbxBarManager& m, const std::string& where) { SaveToIniFile(m, where); },
    [](TbxBarManager& m, const std::string& where) { LoadFromIniFile(m, where); },
    [](const std::string& where, const std::string& section, const char* value, int number) {
      // The edit is made on a copy of the file in memory; without UpdateFile it would be lost.
      TMemIniFile file(where);
      file.WriteInteger(IniSection(section), value, number);
      file.UpdateFile();
    },
    [](const std::string& where, const std::string& section) {
      TMemIniFile file(where);
      // Checked first so that a misspelt section fails the test instead of erasing nothing.
      ASSERT_TRUE(file.SectionExists(IniSection(section)));
      file.EraseSection(IniSection(section));
      file.UpdateFile();
    },
    [](const std::string& test) { return testenv::FreshDir(test) + "layout.ini"; }};

class BarMenusLayout : public testing::TestWithParam<StoredForm> {
 protected:
  // Must stay above where, whose initializer calls form.place: members are initialized in the
  // order of declaration.
  const StoredForm& form = GetParam();
  // The name of a parameterized test includes its parameter, as in
  // LinksOfUnknownItemsAreDropped/Ini, so the two forms do not share a place.
  const std::string where =
      form.place(testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override { ResetRegistryForTesting(); }
};

std::vector<std::string> Captions(const TbxBarItemLinks& links) {
  std::vector<std::string> captions;
  for (int j = 0; j < links.Count(); ++j) captions.push_back(links.Items(j)->Caption());
  return captions;
}

TEST_P(BarMenusLayout, ASavedArrangementComesBackIntoTheDesign) {
  std::string expected;
  {
    LayoutForm arranged;  // gone before the load, which finds docks by their form's name
    arranged.Arrange();
    expected = Describe(*arranged.manager);
    form.save(*arranged.manager, where);
  }
  LayoutForm design;
  // Without a difference to start with, a load that did nothing would pass.
  ASSERT_NE(Describe(*design.manager), expected);
  form.load(*design.manager, where);
  if (form.save == kIni.save) {  // the ini form keeps the glyph flag without the glyph
    // Turns glyph=16x16:ffffc000 into glyph=0x0, up to the next space. One replacement is enough,
    // as Arrange gives a glyph to a single link.
    const std::string glyph = "glyph=16x16:";
    const std::size_t at = expected.find(glyph);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, expected.find(' ', at) - at, "glyph=0x0");
  }
  EXPECT_EQ(Describe(*design.manager), expected);
  // The text holds only the dock's name; this checks that the bar sits in the loaded form's own
  // dock.
  EXPECT_EQ(design.Bar(3).DockControl(), design.paletteDock);
}

TEST_P(BarMenusLayout, ALayoutOfFewerOrMoreBarsHidesOrAppendsTheRest) {
  struct Case {
    int saved, loaded;
  };
  // Both rounds end with six bars. With 5 saved and 6 loaded, bar 5 is unknown to the layout and
  // is hidden; with 6 saved and 5 loaded, it is appended and filled from the layout.
  for (const Case c : {Case{5, 6}, Case{6, 5}}) {
    SCOPED_TRACE(std::to_string(c.saved) + " bars saved, " + std::to_string(c.loaded) + " loaded");
    LayoutForm saved(c.saved);
    TbxBar& last = saved.Bar(c.saved - 1);
    last.SetCaption("Последняя"_w);
    last.SetDockedLeft(77);
    LinkAll(last.ItemLinks(), {saved.cut});
    form.save(*saved.manager, where);
    LayoutForm loaded(c.loaded);
    form.load(*loaded.manager, where);
    const TbxBars& bars = loaded.manager->Bars();
    ASSERT_EQ(bars.Count(), 6);
    if (c.saved < c.loaded) {
      EXPECT_FALSE(bars.Items(5)->Visible());
      EXPECT_EQ(bars.Items(5)->Caption(), "Bar 5");
    } else {
      EXPECT_TRUE(bars.Items(5)->Visible());
      EXPECT_EQ(bars.Items(5)->Caption(), "Последняя"_w);
      EXPECT_EQ(bars.Items(5)->DockedLeft(), 77);
      EXPECT_EQ(bars.Items(5)->DockingStyle(), dsTop);
      EXPECT_EQ(Captions(bars.Items(5)->ItemLinks()),
                (std::vector<std::string>{"&Open", "&Save", "Cu&t"}));
    }
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(bars.Items(i)->Visible()) << i;
  }
}

TEST_P(BarMenusLayout, LinksOfUnknownItemsAreDropped) {
  LayoutForm saved;
  LinkAll(saved.Bar(1).ItemLinks(), {saved.cut, saved.copy});
  LinkAll(saved.fileMenu->ItemLinks(), {saved.cut});
  form.save(*saved.manager, where);
  LayoutForm loaded;
  // The item is gone before the load, so stored links to CutCmd have nothing to point to. In bar
  // 1, Copy then follows Save directly.
  delete loaded.cut;
  form.load(*loaded.manager, where);
  EXPECT_EQ(Captions(loaded.Bar(1).ItemLinks()),
            (std::vector<std::string>{"&Open", "&Save", "&Copy"}));
  EXPECT_EQ(Captions(loaded.fileMenu->ItemLinks()), (std::vector<std::string>{"&Open", "&Save"}));
}

TEST_P(BarMenusLayout, AGapInTheBarsAndDamagedCountsLoadWhatIsThere) {
  LayoutForm saved(6);
  saved.Bar(5).SetCaption("Пятая"_w);
  LinkAll(saved.Bar(5).ItemLinks(), {saved.copy});
  form.save(*saved.manager, where);
  // In the ini form this removes just the Bar4 section and leaves the sections of its links
  // behind, yet the bar must end up without links.
  form.erase(where, "Bar4");
  // With INT_MAX as the count, the load has to find the end by what is stored: bar 5 is the last
  // bar and has three links, and the menu has two.
  form.setInteger(where, "", "BarCount", INT_MAX);
  form.setInteger(where, "Bar5", "ItemLinkCount", INT_MAX);
  form.setInteger(where, "SubItem_FileMenu", "ItemLinkCount", INT_MAX);

  LayoutForm loaded(4);
  form.load(*loaded.manager, where);
  const TbxBars& bars = loaded.manager->Bars();
  ASSERT_EQ(bars.Count(), 6);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(bars.Items(i)->Visible()) << i;
  EXPECT_FALSE(bars.Items(4)->Visible());  // appended for the missing section
  EXPECT_EQ(bars.Items(4)->ItemLinks().Count(), 0);
  EXPECT_TRUE(bars.Items(5)->Visible());
  EXPECT_EQ(bars.Items(5)->Caption(), "Пятая"_w);
  EXPECT_EQ(Captions(bars.Items(5)->ItemLinks()),
            (std::vector<std::string>{"&Open", "&Save", "&Copy"}));
  EXPECT_EQ(Captions(loaded.fileMenu->ItemLinks()), (std::vector<std::string>{"&Open", "&Save"}));
}

TEST_P(BarMenusLayout, ANumberFarBeyondTheStoredBarsAppendsNothing) {
  LayoutForm saved(2);
  form.save(*saved.manager, where);
  form.setInteger(where, "", "BarCount", INT_MAX);
  // The number is below INT_MAX, so the count alone does not rule this bar out. Reaching it would
  // mean appending some two billion bars to fill the gap.
  const std::string far = "Bar2000000000";
  if (form.save == kIni.save) {
    TMemIniFile file(where);
    // Row is the marker that makes an ini section count as a stored bar.
    file.WriteInteger(IniSection(far), "Row", 0);
    file.UpdateFile();
  } else {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(RegistryKey(where, far), true));
  }
  LayoutForm loaded(2);
  form.load(*loaded.manager, where);
  EXPECT_EQ(loaded.manager->Bars().Count(), 2);
}

TEST_P(BarMenusLayout, NoNameOrNoStoredLayoutChangesNothing) {
  LayoutForm arranged;
  arranged.Arrange();
  const std::string before = Describe(*arranged.manager);
  // An empty name and a place with nothing in it must both leave the arrangement as it is, without
  // falling back to the design.
  form.load(*arranged.manager, "");
  form.load(*arranged.manager, where);  // nothing stored there yet
  EXPECT_EQ(Describe(*arranged.manager), before);
  form.save(*arranged.manager, "");
  if (form.save == kIni.save) {
    EXPECT_FALSE(FileExists(where));
  }
}

// A design whose options name a store: the layout is read with the design and written as the
// form goes; a reset reads the design, not the store.
TEST_P(BarMenusLayout, AStoringManagerReadsItsLayoutWithItsDesignAndWritesItAsItsFormGoes) {
  const bool ini = form.save == kIni.save;
  const auto design = [&](TbxBarManager& m) {
    m.setObjectName("BarManager");
    m.Options.StoreInIniFile = ini;
    m.Options.IniFileName = ini ? where : "";
    m.Options.StoreInRegistry = !ini;
    m.Options.RegistryPath = ini ? "" : where;
    m.Options.UseFullReset = true;
    TbxBar* bar = m.Bars().Add();
    bar->SetCaption("Standard");
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
  };
  const auto open = [&] {
    auto owner = std::make_unique<QWidget>();
    // The name has to be set first: CreateFromDesign also reads the stored layout, and the ini
    // form files that under the form's name.
    owner->setObjectName("EditorForm");
    TbxBarManager::CreateFromDesign(owner.get(), design);
    return owner;
  };
  const auto firstBar = [](QWidget& owner) -> TbxBar& {
    return *GetBarManagerOfForm(&owner)->Bars().Items(0);
  };
  {
    // The end of this block destroys the first form, which writes its layout; the second form is
    // opened after that and reads it.
    auto first = open();  // nothing stored yet
    TbxBar& bar = firstBar(*first);
    EXPECT_EQ(bar.DockingStyle(), dsTop);
    bar.SetCaption("Mine");
    bar.SetDockingStyle(dsLeft);
    bar.SetDockedTop(30);
  }
  auto second = open();
  TbxBar& bar = firstBar(*second);
  EXPECT_EQ(bar.Caption(), "Mine");
  EXPECT_EQ(bar.DockingStyle(), dsLeft);
  EXPECT_EQ(bar.DockedTop(), 30);
  // The store still holds Mine and dsLeft at this point, so getting Standard and dsTop back shows
  // that the design was read.
  bar.Reset();
  EXPECT_EQ(bar.Caption(), "Standard");
  EXPECT_EQ(bar.DockingStyle(), dsTop);
}

// The names become part of the test names, and so of the place a test stores to; GoogleTest needs
// them to be unique.
INSTANTIATE_TEST_SUITE_P(Forms, BarMenusLayout, testing::Values(kRegistry, kIni),
                         [](const testing::TestParamInfo<StoredForm>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace barstest
