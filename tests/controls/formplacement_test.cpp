// Form placement: section names, the storage routines on an ini file and on the registry, a
// form's placement round trip, the gates of saving and restoring, size limits, linked controls.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>

#include "controls/formplacement.h"
#include "controls/inilink.h"
#include "controls/placementstore.h"
#include "platform/settings/inifile.h"
#include "platform/settings/reginifile.h"
#include "tests/controls/posted_failures.h"
#include "tests/support/test_env.h"

namespace {

using namespace auxctrls;

// There is no Q_OBJECT here, so Qt's meta-object would call this class QWidget. The sections named
// "TForm1" below therefore depend on the C++ type itself.
class TForm1 : public QWidget {};

TEST(FormPlacement, ComponentSectionNames) {
  TForm1 form;
  auto* panel = new QWidget(&form);
  panel->setObjectName("Panel1");
  auto* list = new QWidget(panel);
  list->setObjectName("List1");
  auto* store = new QObject(&form);
  store->setObjectName("Store1");
  auto* inner = new QObject(panel);
  inner->setObjectName("Inner1");
  QObject lone;
  lone.setObjectName("Lone1");
  struct Case {
    const QObject* component;
    const char* section;
  };
  // A form gives its class name, and a widget inside it adds its own name, without the parents
  // between: List1 lies in Panel1 but gives "TForm1List1". An object that is no widget gets a dot
  // when the form is its direct parent, and otherwise only its own name.
  const Case cases[] = {
      {nullptr, ""},         {&form, "TForm1"},        {panel, "TForm1Panel1"},
      {list, "TForm1List1"}, {store, "TForm1.Store1"}, {inner, "Inner1"},
      {&lone, "Lone1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ComponentSectionName(c.component), c.section);
}

std::string IniPath(const std::string& name) { return testenv::FreshDir(name) + "form.ini"; }

TEST(FormPlacement, QuotedValuesReadBackAsWritten) {
  const std::string path = IniPath("quotes");
  TIniFile ini(path);
  const TIniStorage storage = &ini;
  struct Case {
    const char* value;
    const char* line;
  };
  // A value that starts and ends with the same quote is written inside one more pair of double
  // quotes, so that reading can take a pair off and still return the original. A lone opening
  // quote forms no pair and is written unchanged.
  const Case cases[] = {
      {"abc", "Key=abc"},
      {"\"abc\"", "Key=\"\"abc\"\""},
      {"'abc'", "Key=\"'abc'\""},
      {"\"abc", "Key=\"abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    IniWriteString(storage, "S", "Key", c.value);
    // The file itself is read right after the write, so the value must have reached the disk by
    // then.
    EXPECT_NE(testenv::Slurp(path).find(c.line), std::string::npos);
    EXPECT_EQ(IniReadString(storage, "S", "Key", ""), c.value);
  }
  // A default-constructed storage holds no ini file or registry, and reading from it returns the
  // caller's default.
  EXPECT_EQ(IniReadString(TIniStorage(), "S", "Key", "none"), "none");
  EXPECT_EQ(IniReadInteger(TIniStorage(), "S", "Key", 7), 7);
}

TEST(FormPlacement, ScreenValuesPreferTheScreensOwnKey) {
  TIniFile ini(IniPath("screen"));
  const TIniStorage storage = &ini;
  WriteScreenValue(storage, "S", "NormPos", "1,2,3,4");
  EXPECT_EQ(ini.ReadString("S", "NormPos", ""), "1,2,3,4");
  EXPECT_EQ(ini.ReadString("S", "NormPos" + ScreenSizeSuffix(), ""), "1,2,3,4");
  // An empty value under this screen's own key counts as absent, so the bare key is read. The key
  // of the 1x1 screen must not be picked up instead.
  ini.WriteString("S", "NormPos" + ScreenSizeSuffix(), "");
  ini.WriteString("S", "NormPos(1x1)", "9,9,9,9");  // another screen
  EXPECT_EQ(ReadScreenValue(storage, "S", "NormPos"), "1,2,3,4");
  ini.WriteString("S", "NormPos" + ScreenSizeSuffix(), "5,6,7,8");
  EXPECT_EQ(ReadScreenValue(storage, "S", "NormPos"), "5,6,7,8");
}

// A form with a placement on the ini file.
struct PlacedForm {
  // The form has to be declared before the placement: members are initialised in the order of
  // declaration, and the placement's constructor is given the form.
  explicit PlacedForm(const std::string& path) : placement(new TFormPlacement(&form)) {
    placement->SetIniFileName(path);
  }
  TForm1 form;
  TFormPlacement* placement;
};

TEST(FormPlacement, AFormsPlacementRoundTripsThroughShowAndClose) {
  const std::string path = IniPath("roundtrip");
  {
    PlacedForm placed(path);
    // The version is set before show, because showing the form restores it and compares versions.
    placed.placement->version = 3;
    placed.form.show();
    // The geometry is set after show, so that the restore cannot replace it, and closing saves it.
    placed.form.setGeometry(40, 50, 300, 200);
    EXPECT_TRUE(placed.form.close());
  }
  TIniFile ini(path);
  const std::string suffix = ScreenSizeSuffix();
  // Stored as left, top, right, bottom with the far edges exclusive: 40 + 300 = 340 and 50 + 200 =
  // 250.
  EXPECT_EQ(ini.ReadString("TForm1", "NormPos", ""), "40,50,340,250");
  EXPECT_EQ(ini.ReadString("TForm1", "NormPos" + suffix, ""), "40,50,340,250");
  EXPECT_EQ(ini.ReadString("TForm1", "MinMaxPos", ""), "-1,-1,-1,-1");
  EXPECT_EQ(ini.ReadInteger("TForm1", "FormVersion", 0), 3);
  EXPECT_EQ(ini.ReadInteger("TForm1", "ShowCmd", 0), 1);
  // The default of -1 tells a missing key from a stored 0. The form was destroyed after closing,
  // and that must not turn the flag into 1.
  EXPECT_EQ(ini.ReadInteger("TForm1", "Visible", -1), 0);

  // Stored for another screen size: the bare key is read.
  ini.DeleteKey("TForm1", "NormPos" + suffix);
  ini.WriteString("TForm1", "NormPos(1x1)", "0,0,10,10");
  PlacedForm again(path);
  again.placement->version = 3;
  again.form.show();
  EXPECT_EQ(again.form.geometry(), QRect(40, 50, 300, 200));
}

TEST(FormPlacement, GatesOfSavingAndRestoring) {
  struct Case {
    const char* name;
    int storedVersion, version;
    int storedDpiOffset;  // added to the screen's pixels per inch
    bool fixedSize;
    QRect expected;
  };
  const QRect start(5, 6, 100, 80);
  // Only the first case restores everything. A stored version of 1 is below 2, and a resolution 24
  // higher does not match, so both leave the start geometry. The fixed-size form takes the
  // position 40,50 but keeps its 100 by 80.
  const Case cases[] = {
      {"restored", 0, 0, 0, false, {40, 50, 300, 200}},
      {"an older version is skipped", 1, 2, 0, false, start},
      {"another pixels per inch is ignored", 0, 0, 24, false, start},
      {"a fixed-size form only moves", 0, 0, 0, true, {40, 50, 100, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = IniPath("gates");
    PlacedForm placed(path);
    {
      TIniFile ini(path);
      ini.WriteInteger("TForm1", "FormVersion", c.storedVersion);
      // The form's real resolution is the base, so an offset of 0 matches on whatever screen the
      // test runs.
      ini.WriteInteger("TForm1", "PixelsPerInch", placed.form.logicalDpiY() + c.storedDpiOffset);
      ini.WriteString("TForm1", "NormPos", "40,50,340,250");
      ini.WriteInteger("TForm1", "ShowCmd", 1);
    }
    placed.placement->version = c.version;
    placed.form.setGeometry(start);
    if (c.fixedSize) placed.form.setFixedSize(start.size());
    placed.form.show();
    EXPECT_EQ(placed.form.geometry(), c.expected);
  }

  // Nothing is written before a restore, unless the placement is off.
  const std::string path = IniPath("unrestored");
  PlacedForm placed(path);
  // This form was never shown, so no restore has taken place and the save must leave the file
  // without the section.
  placed.placement->SaveFormPlacement();
  EXPECT_FALSE(TIniFile(path).SectionExists("TForm1"));
  placed.placement->active = false;
  placed.placement->SaveFormPlacement();
  EXPECT_TRUE(TIniFile(path).SectionExists("TForm1"));
}

TEST(FormPlacement, ADestroyedFormIsSavedWithTheVisibleFlag) {
  const std::string path = IniPath("destroyed");
  {
    // The form is still showing when the block ends, so the save comes from its destruction and
    // not from a close.
    PlacedForm placed(path);
    placed.form.show();
  }
  EXPECT_EQ(TIniFile(path).ReadInteger("TForm1", "Visible", -1), 1);
}

TEST(FormPlacement, TheRegistryKeepsAPlacementToo) {
  {
    PlacedForm placed("Software\\Quorvane\\PlacementTest");
    // The switch must precede show, since both the restore and the save use it; the name given as
    // the ini file is then a registry key.
    placed.placement->useRegistry = true;
    placed.form.show();
    placed.form.setGeometry(60, 70, 200, 150);
    placed.form.close();
  }
  TRegIniFile registry(RegRoot::CurrentUser, "Software\\Quorvane\\PlacementTest", true);
  EXPECT_EQ(registry.ReadString("TForm1", "NormPos", ""), "60,70,260,220");
  PlacedForm placed("Software\\Quorvane\\PlacementTest");
  placed.placement->useRegistry = true;
  placed.form.show();
  EXPECT_EQ(placed.form.geometry(), QRect(60, 70, 200, 150));
}

TEST(FormPlacement, SizeLimitsAndResizePrevention) {
  TForm1 form;
  auto* placement = new TFormPlacement(&form);
  const QSize minimum = form.minimumSize();
  // Fields left at their defaults set no limit: with only the maximum width given, 1000 by 500
  // becomes 800 by 500 and the minimum size stays as it was.
  TWinMinMaxInfo info;
  info.MaxTrackWidth = 800;
  placement->SetMinMaxInfo(info);
  form.resize(1000, 500);
  EXPECT_EQ(form.width(), 800);
  EXPECT_EQ(form.height(), 500);
  EXPECT_EQ(form.minimumSize(), minimum);
  placement->SetMinMaxInfo({});
  form.resize(1000, 500);
  EXPECT_EQ(form.width(), 1000);

  // Preventing resizing pins both limits to the current size, here 1000 by 500. Turning it off
  // must free the size again and take back the window hint.
  placement->SetPreventResize(true);
  EXPECT_EQ(form.minimumSize(), QSize(1000, 500));
  EXPECT_EQ(form.maximumSize(), QSize(1000, 500));
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::CustomizeWindowHint));
  placement->SetPreventResize(false);
  form.resize(300, 300);
  EXPECT_EQ(form.size(), QSize(300, 300));
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::CustomizeWindowHint));
}

TEST(FormPlacement, LinksSaveAndLoadWithTheStorageOpen) {
  const std::string path = IniPath("links");
  PlacedForm placed(path);
  placed.placement->SetIniSection("Dialogs");
  TIniLink link;
  std::string prefix;
  link.OnSaveSettings = [&](TIniLink& self) {
    prefix = self.SectionPrefix();
    // The storage is open only while a handler runs, so the link is used inside it; after show the
    // test finds the storage empty again.
    IniWriteInteger(self.StorageObject(), prefix + "Linked", "Value", 42);
  };
  int loaded = 0;
  link.OnLoadSettings = [&](TIniLink& self) {
    loaded = int(IniReadInteger(self.StorageObject(), self.SectionPrefix() + "Linked", "Value", 0));
  };
  link.SetPlacement(placed.placement);
  placed.form.show();
  placed.form.close();
  EXPECT_EQ(prefix, "Dialogs\\");
  // Closing stored 42, and a reopened form has to load again to bring it back.
  placed.form.show();
  EXPECT_EQ(loaded, 42);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(link.StorageObject()));
  // Detaching matters for the end of the test as well: locals are destroyed in reverse order, so
  // the string the save handler writes to goes before the link and the form.
  link.SetPlacement(nullptr);
  EXPECT_EQ(link.SectionPrefix(), "");
}

}  // namespace
