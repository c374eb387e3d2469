// Closing the main window with a project open: the window goes before the settings are written
// to disk, so a slow disk keeps no window on screen, and the writes still all happen.
#include <QEvent>

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "project/programstate.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Notes the settings store's file as it is when the window is hidden.
class HideWatch : public QObject {
 public:
  explicit HideWatch(std::string store) : store_(std::move(store)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && !hidden) {
      hidden = true;
      atHide = files::StampOf(store_);
    }
    return QObject::eventFilter(watched, event);
  }
  bool hidden = false;
  files::FileStamp atHide;

 private:
  std::string store_;
};

using SaidRightClosing = ShellTest;

TEST_F(SaidRightClosing, TheWindowGoesBeforeTheSettingsAreWritten) {
  const FixtureSite site = MakeFixtureSite("close-hidden");
  auto form = Start({site.project});
  ASSERT_NE(Program().CurrentProject, nullptr);
  const std::string store = files::FromNative(
      qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() + "/brindlepress/registry/user.reg");
  testenv::Desktop().Clear();
  const files::FileStamp before = files::StampOf(store);
  HideWatch watch(store);
  form->installEventFilter(&watch);
  ASSERT_TRUE(Close(form));
  EXPECT_TRUE(testenv::Desktop().shown.empty());  // nothing to ask
  EXPECT_TRUE(watch.hidden);
  EXPECT_EQ(watch.atHide, before);
  // Written behind the window, the layout and the placement among the rest.
  EXPECT_NE(files::StampOf(store), before);
  TRegistry user(RegRoot::CurrentUser);
  EXPECT_TRUE(user.KeyExists("\\Software\\Quorvane\\Brindlepress\\BPX4\\Size&Pos"));
}

}  // namespace
}  // namespace shelltest
