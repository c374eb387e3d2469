// Damaged values in a stored bar layout, in both forms: an option or a count that cannot be read
// leaves what it stands for as the design has it, and the rest of the layout loads.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <variant>

#include "bars/persist/barlayout.h"
#include "bars/persist/layoutsection.h"
#include "menus_layout_fixture.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "platform/settings/registrybatch.h"
#include "tests/support/test_env.h"

namespace barstest {
namespace {

const std::string kKey = "\\Software\\LayoutTests\\Damage";
const std::string kPrefix = "EditorForm.BarManager.";

using TValue = std::variant<std::string, int>;

// A layout description by part: "option hint", "bar 1", "bar 1 links", "sub FileMenu links".
std::map<std::string, std::string> Parts(const std::string& description) {
  std::map<std::string, std::string> parts;
  std::istringstream lines(description);
  std::string line, owner;
  while (std::getline(lines, line)) {
    if (line.starts_with("options ")) {
      std::istringstream words(line.substr(8));
      for (std::string word; words >> word;)
        parts["option " + word.substr(0, word.find('='))] = word;
    } else if (line.starts_with("  ")) {
      parts[owner + " links"] += line + "\n";
    } else {
      owner = line.starts_with("sub item ") ? "sub " + line.substr(9) : line.substr(0, 5);
      parts[owner] = line;
    }
  }
  return parts;
}

struct Damage {
  const char* section;  // "" for the main one
  const char* name;
  TValue value;
  // Parts that keep the design: names or name prefixes.
  std::vector<std::string> design;
};

const Damage kDamages[] = {
    {"", "ShowHint", "ja", {"option hint"}},
    {"", "LargeIcons", "", {"option largeIcons"}},
    {"", "MenuAnimations", 9, {"option animations"}},
    {"", "MenuAnimations", "slide", {"option animations"}},
    {"", "BarCount", "four", {"bar "}},
    {"Bar1", "ItemLinkCount", "four", {"bar 1 links"}},
    {"Bar1", "ItemLinkCount", -1, {"bar 1 links"}},
    {"SubItem_FileMenu", "ItemLinkCount", "three", {"sub FileMenu links"}},
};

class BarMenusLayoutDamage : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ResetRegistryForTesting();
    file_ = testenv::FreshDir("layout-damage") + "bars.ini";
  }
  bool Registry() const { return GetParam(); }

  // The form is gone before the load, which finds docks by their form's name.
  void SaveArranged() {
    LayoutForm saved;
    saved.Arrange();
    TRegistryBatch batch;
    TRegistry().DeleteKey(kKey);
    if (Registry())
      SaveToRegistry(*saved.manager, kKey);
    else
      SaveToIniFile(*saved.manager, file_);
  }
  std::vector<TbxBar*> Load(TbxBarManager& manager) {
    return Registry() ? LoadFromRegistry(manager, kKey) : LoadFromIniFile(manager, file_);
  }
  void Save(const TbxBarManager& manager) {
    if (Registry())
      SaveToRegistry(manager, kKey);
    else
      SaveToIniFile(manager, file_);
  }
  void Write(const Damage& damage) {
    if (Registry()) {
      TRegistry registry;
      const std::string key = *damage.section ? kKey + "\\" + damage.section : kKey;
      ASSERT_TRUE(registry.OpenKey(key, false));
      if (const auto* text = std::get_if<std::string>(&damage.value))
        registry.WriteString(damage.name, *text);
      else
        registry.WriteInteger(damage.name, std::get<int>(damage.value));
      return;
    }
    TMemIniFile ini(file_);
    const std::string section = kPrefix + (*damage.section ? damage.section : "Main");
    if (const auto* text = std::get_if<std::string>(&damage.value))
      ini.WriteString(section, damage.name, *text);
    else
      ini.WriteInteger(section, damage.name, std::get<int>(damage.value));
    ini.UpdateFile();
  }

 protected:
  std::string file_;
};

TEST_P(BarMenusLayoutDamage, DamagedLayoutOptionOrCountKeepsTheDesignForItAndTheRestLoads) {
  const auto design = Parts(Describe(*LayoutForm().manager));
  std::map<std::string, std::string> arranged;
  {
    SaveArranged();
    LayoutForm loaded;
    Load(*loaded.manager);
    arranged = Parts(Describe(*loaded.manager));
  }
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(std::string(damage.section) + " " + damage.name);
    SaveArranged();
    Write(damage);
    LayoutForm loaded;
    ASSERT_NO_THROW(Load(*loaded.manager));
    std::map<std::string, std::string> expected = arranged;
    for (auto& [part, text] : expected)
      for (const std::string& prefix : damage.design)
        if (part.starts_with(prefix)) text = design.at(part);
    EXPECT_EQ(Parts(Describe(*loaded.manager)), expected);
  }
}

// Each bar whose stored links cannot be read is named once, whatever else is damaged.
TEST_P(BarMenusLayoutDamage, DamagedLayoutNamesTheBarsThatKeptTheirLinks) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(std::string(damage.section) + " " + damage.name);
    SaveArranged();
    Write(damage);
    LayoutForm loaded;
    std::vector<TbxBar*> restored = Load(*loaded.manager);
    const bool barLinks = std::string(damage.section) == "Bar1";
    ASSERT_EQ(restored.size(), barLinks ? 1u : 0u);
    if (barLinks) {
      EXPECT_EQ(restored[0], loaded.manager->Bars().Items(1));
    }
  }
}

// A link stored with a paint style and a width among its overrides but without the style's value:
// what loads saves and loads back the same.
TEST_P(BarMenusLayoutDamage, AnOverrideWithoutItsValueLoadsAsItSavesAgain) {
  SaveArranged();
  if (Registry()) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kKey + "\\Bar1\\ItemLink0", false));
    ASSERT_TRUE(registry.DeleteValue("UserPaintStyle"));
  } else {
    TMemIniFile ini(file_);
    ini.DeleteKey(kPrefix + "Bar1.ItemLink0", "UserPaintStyle");
    ini.UpdateFile();
  }
  std::string loaded;
  {
    LayoutForm form;
    Load(*form.manager);
    loaded = Describe(*form.manager);
    TRegistryBatch batch;
    TRegistry().DeleteKey(kKey);
    Save(*form.manager);
  }
  LayoutForm again;
  Load(*again.manager);
  EXPECT_EQ(Describe(*again.manager), loaded);
}

// A caption longer than any bar saves (a damaged or planted store) is not taken, for a bar or a
// link: it would be laid out on every paint. The other bars load as stored.
using BoundedSaidBarCaptions = BarMenusLayoutDamage;

TEST_P(BoundedSaidBarCaptions, ACaptionLongerThanAPathIsNotTaken) {
  std::map<std::string, std::string> arranged;
  {
    SaveArranged();
    LayoutForm loaded;
    Load(*loaded.manager);
    arranged = Parts(Describe(*loaded.manager));
  }
  const std::string huge(1u << 20, 'c');
  for (const char* name : {"Caption", "UserCaption"}) {
    SCOPED_TRACE(name);
    SaveArranged();
    const bool link = std::string_view(name) == "UserCaption";
    if (Registry()) {
      TRegistry registry;
      ASSERT_TRUE(registry.OpenKey(kKey + (link ? "\\Bar1\\ItemLink1" : "\\Bar1"), false));
      registry.WriteString(name, huge);
    } else {
      TMemIniFile ini(file_);
      ini.WriteString(kPrefix + (link ? "Bar1.ItemLink1" : "Bar1"), name, huge);
      ini.UpdateFile();
    }
    LayoutForm loaded;
    ASSERT_NO_THROW(Load(*loaded.manager));
    const std::string described = Describe(*loaded.manager);
    EXPECT_EQ(described.find(huge.substr(0, kMaxLayoutCaption + 1)), std::string::npos);
    for (const auto& [part, text] : Parts(described))
      if (!part.starts_with("bar 1")) {
        EXPECT_EQ(text, arranged.at(part)) << part;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, BoundedSaidBarCaptions, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Registry" : "IniFile"; });

INSTANTIATE_TEST_SUITE_P(Stores, BarMenusLayoutDamage, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Registry" : "IniFile"; });

}  // namespace
}  // namespace barstest
