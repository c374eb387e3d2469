// The keys of a user's day on a real X server (XTest): after F6 the next keys go into the page,
// and Ctrl+Z after a save stops at the saved text. Skipped off X.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <functional>

#include "platform/files/files.h"
#include "shell/console/consolepanel.h"
#include "tests/bars/xserver/xtest_keys.h"
#include "tests/shell/xserver_mainwindow.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

constexpr std::uint32_t kXKeyControl = 0xffe3;
constexpr std::uint32_t kXKeyReturn = 0xff0d;
constexpr std::uint32_t kXKeyF6 = 0xffc3;

// Ctrl held over the key.
bool ControlTap(std::uint32_t keysym) {
  return barstest::XTestKeyStrokes(
      {{kXKeyControl, true}, {keysym, true}, {keysym, false}, {kXKeyControl, false}});
}

// Taps the keys of plain lower-case letters.
bool Type(const std::string& letters) {
  for (const char letter : letters)
    if (!barstest::XTestKeyTap(static_cast<std::uint8_t>(letter))) return false;
  return true;
}

class TrueBytesX : public XMainWindowTest {
 protected:
  void SetUp() override {
    XMainWindowTest::SetUp();
    if (IsSkipped()) return;
    form = StartWithoutPages();
    dir = testenv::FreshDir(testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    if (form) {
      DropPages(*form);
      EXPECT_TRUE(Close(form));
    }
    XMainWindowTest::TearDown();
  }
  // Opens the file of the bytes, the window active and the page holding the keyboard focus.
  TMyEdit* OpenFocused(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteFileBytes(dir + name, bytes));
    form->OpenDocument(dir + name);
    TMyEdit* page = form->ActiveEditor();
    if (!page) return nullptr;
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    page->SetFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == page; }, kXDeadlineMs));
    return page;
  }
  bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kXDeadlineMs);
  }

  std::unique_ptr<TMainForm> form;
  std::string dir;
};

TEST_F(TrueBytesX, KeysAfterF6GoIntoThePage) {
  TMyEdit* page = OpenFocused(
      "faulty.html",
      "<!DOCTYPE html>\r\n<html><head><title>t</title></head>\r\n<body>\r\n<foo>x</foo>\r\n"
      "</body></html>\r\n");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(barstest::XTestKeyTap(kXKeyF6));
  ASSERT_TRUE(WaitFor([&] { return form->MessList()->count() > 0; }));
  EXPECT_TRUE(form->MessList()->isVisible());
  ASSERT_TRUE(Type("z"));
  EXPECT_TRUE(WaitFor([&] { return page->Modified(); }));
  EXPECT_EQ(page->GetText().rfind("z<!DOCTYPE", 0), 0u);
  EXPECT_EQ(QApplication::focusWidget(), page);
}

// Typed, saved, typed again: Ctrl+Z goes back to the saved text, unmodified; the next one goes on
// to what the file held before. Saved by the keys, by Save All and by the console.
TEST_F(TrueBytesX, CtrlZStopsAtTheSavePoint) {
  struct Road {
    const char* name;
    std::function<void(const std::string& file)> save;
  };
  const Road roads[] = {
      {"Ctrl+S", [](const std::string&) { ASSERT_TRUE(ControlTap('s')); }},
      {"Save All", [this](const std::string&) { form->Commands().Run("SaveAllFileM"); }},
      {"savefile",
       [this](const std::string& file) {
         form->Life().Palette().Console()->SetText("application savefile \"" + file + "\"");
         form->Life().Palette().RunConsole();
       }},
  };
  int n = 0;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const std::string name = "page" + std::to_string(++n) + ".txt";
    TMyEdit* page = OpenFocused(name, "");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Type("one"));
    ASSERT_TRUE(WaitFor([&] { return page->GetText() == "one"; }));
    road.save(dir + name);
    ASSERT_TRUE(WaitFor([&] { return !page->Modified(); }));
    EXPECT_EQ(testenv::Slurp(dir + name), "one");
    page->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == page; }));
    ASSERT_TRUE(barstest::XTestKeyTap(kXKeyReturn));
    ASSERT_TRUE(Type("two"));
    ASSERT_TRUE(WaitFor([&] { return page->GetText() == "one\r\ntwo"; }));

    const std::vector<std::string> steps = {"one\r\n", "one", ""};
    for (const std::string& step : steps) {
      ASSERT_TRUE(ControlTap('z'));
      EXPECT_TRUE(WaitFor([&] { return page->GetText() == step; })) << page->GetText();
      EXPECT_EQ(page->Modified(), step != "one") << step;
    }
    DropPages(*form);
  }
}

}  // namespace
}  // namespace shelltest
