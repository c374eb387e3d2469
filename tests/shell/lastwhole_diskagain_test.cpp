// Pages on a disk that goes and comes back (a FUSE mount of a folder): a disk mounted again
// changes no page, a pulled one is said as unreadable, and no default answer about another
// program's change throws away typed text.
#include <functional>
#include <optional>

#include "platform/desktop/desktop.h"
#include "platform/desktop/messagebuttons.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/fuse_disk.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using desktop::mrYes;
using testenv::Desktop;

class LastWholeDiskAgain : public LoosePagesTest {
 protected:
  // The pages' folder becomes the mount of a folder of the test's own.
  std::optional<testenv::FuseDisk> MountPagesFolder() {
    const std::string source = files::ToNative(testenv::FreshDir("lastwhole-source"));
    dir = testenv::FreshDir("lastwhole-disk");
    return testenv::FuseDisk::Bind(dir, source);
  }
  // Leaving the program and coming back to it, every question answered with answer.
  void ComeBack(const std::function<void()>& meanwhile, int answer = mrYes) {
    form->Life().AppEventsDeactivate();
    meanwhile();
    Desktop().Clear();
    Desktop().answers.assign(4, answer);
    form->Life().AppEventsActivate();
  }
};

TEST_F(LastWholeDiskAgain, ADiskMountedAgainChangesNoPage) {
  std::optional<testenv::FuseDisk> disk = MountPagesFolder();
  if (!disk->Mounted()) GTEST_SKIP() << disk->Why();
  TMyEdit* typed = OpenNew("typed.html", "mine");
  typed->SetSelText("typed ");
  TMyEdit* kept = OpenNew("kept.html", "kept");
  const files::FileStamp before = files::StampOf(dir + "kept.html");

  ComeBack([&] { ASSERT_TRUE(disk->MountAgain()) << disk->Why(); });
  ASSERT_NE(files::StampOf(dir + "kept.html").device, before.device);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
  EXPECT_EQ(typed->GetText(), "typed mine");
  EXPECT_TRUE(typed->Modified());
  ASSERT_TRUE(form->SaveEditor(typed, false));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
  EXPECT_EQ(testenv::Slurp(dir + "typed.html"), "typed mine");

  // A real change there is still asked about; for a page with typed text No is the default.
  for (TMyEdit* page : {kept, typed}) {
    if (page == typed) typed->SetSelText("more ");
    const std::string file = page->FileName();
    ComeBack([&] { ASSERT_TRUE(WriteFileBytes(file, "theirs")); }, desktop::mrNo);
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(
        ShownTexts()[0].rfind(files::ShownPathText(file) + " изменен внешней программой!"_w, 0),
        0u);
    EXPECT_EQ(Desktop().shown[0].buttons,
              desktop::mbYes | desktop::mbNo | (page == typed ? desktop::mbDefaultNo : 0));
  }
  EXPECT_EQ(typed->GetText(), "typed more mine");
}

TEST_F(LastWholeDiskAgain, APulledDiskIsSaidAsUnreadableAndThePageKeepsItsText) {
  std::optional<testenv::FuseDisk> disk = MountPagesFolder();
  if (!disk->Mounted()) GTEST_SKIP() << disk->Why();
  TMyEdit* page = OpenNew("page.html", "mine");
  page->SetSelText("typed ");

  ComeBack([&] {
    disk->Pull();
    // Until what the system keeps of the file's state runs out.
    ASSERT_TRUE(testenv::WaitFor([&] { return !files::StampOf(dir + "page.html").exists; }));
  });
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(ShownTexts()[0], "Файл "_w + files::ShownPathText(dir + "page.html") +
                                 " не удается прочитать: диск недоступен\n"_w +
                                 "Текст остается на странице."_w);
  EXPECT_EQ(Desktop().shown[0].buttons, desktop::mbOK);
  ComeBack([] {});
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{});  // said once

  // The save says the real cause and keeps the text.
  Desktop().Clear();
  EXPECT_FALSE(form->SaveEditor(page, false));
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(ShownTexts()[0], "Ошибка при сохранении файла "_w +
                                 files::ShownPathText(dir + "page.html") + ": диск недоступен"_w);
  EXPECT_EQ(page->GetText(), "typed mine");
  EXPECT_TRUE(page->Modified());
}

}  // namespace
}  // namespace shelltest
