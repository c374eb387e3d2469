// File Properties moved, renamed or copied a project's file on disk: a No to saving the project's
// changes, at its close or at exit, keeps that in the project's file, so the next open finds
// every file where the disk has it.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/projtree.h"
#include "site/fileprop/filepropform.h"
#include "site/launchers.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

class TrueBytesKeptMoves : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    RegisterSiteLaunchers();
    DropPages(*form);
  }
  // The project's files by their paths, as the open project lists them.
  static std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const auto& root : Program().CurrentProject->Roots)
      for (const auto& unit : root->Units) paths.push_back(unit->FullPath);
    std::sort(paths.begin(), paths.end());
    return paths;
  }
};

TEST_F(TrueBytesKeptMoves, ANoKeepsWhatFilePropertiesDidOnDisk) {
  struct Road {
    const char* name;
    std::function<void()> closeWithNo;
  };
  const Road roads[] = {
      {"the project's close",
       [this] {
         Desktop().answers = {desktop::mrNo};
         form->Action("CloseProjM")->DirectClick();
         ASSERT_EQ(Program().CurrentProject, nullptr);
         form->OpenDocument(site.project);
       }},
      {"exit",
       [this] {
         Desktop().answers = {desktop::mrNo};
         ASSERT_TRUE(Close(form));
         form = Start({site.project});
       }},
  };
  int n = 0;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    site = MakeFixtureSite("kept" + std::to_string(++n));
    form->OpenDocument(site.project);
    ASSERT_NE(Program().CurrentProject, nullptr);
    const std::string www =
        IncludeTrailingBackslash(Program().CurrentProject->Roots[0]->FullFolder);

    // Moved into a folder, renamed twice (the second time in another letter case), copied.
    Properties("index.html", [](TFilePropForm& dialog) {
      dialog.DirBox->setCurrentText("css");
      dialog.NameEd->setText("moved");
      dialog.OkBtnClick();
    });
    Properties("notes.txt", [](TFilePropForm& dialog) {
      dialog.NameEd->setText("renamed");
      dialog.OkBtnClick();
    });
    Properties("renamed.txt", [](TFilePropForm& dialog) {
      dialog.NameEd->setText("Renamed");
      dialog.OkBtnClick();
    });
    Properties("main.css", [](TFilePropForm& dialog) {
      dialog.DirBox->setCurrentIndex(-1);
      dialog.NameEd->setText("copy");
      dialog.CopyBtnClick();
    });
    ASSERT_TRUE(FileExists(www + "css\\moved.html"));
    ASSERT_TRUE(FileExists(www + "Renamed.txt"));
    ASSERT_FALSE(FileExists(site.index));
    const std::vector<std::string> onDisk = Paths();

    road.closeWithNo();
    ASSERT_NE(Program().CurrentProject, nullptr);
    EXPECT_EQ(Paths(), onDisk);
    EXPECT_EQ(Node("index.html"), nullptr);
    EXPECT_NE(Node("moved.html"), nullptr);
    EXPECT_NE(Node("Renamed.txt"), nullptr);
    EXPECT_NE(Node("copy.css"), nullptr);
    for (const auto& message : Desktop().shown)
      EXPECT_EQ(message.text.find("не найден"_w), std::string::npos) << message.text;
    const std::vector<std::string> kept = Paths();
    for (const std::string& path : {www + "css\\moved.html", www + "Renamed.txt", www + "copy.css"})
      EXPECT_NE(std::find(kept.begin(), kept.end(), path), kept.end()) << path;
    Desktop().Clear();
  }
}

}  // namespace
}  // namespace shelltest
