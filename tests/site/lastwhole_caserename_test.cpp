// A file given its own name in another letter case in File Properties, on disks that ignore
// letter case: the file itself takes the new spelling and nothing is copied or deleted.
#include <QDir>
#include <QLineEdit>

#include <fstream>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "site/fileprop/filepropform.h"
#include "tests/site/site_fixture.h"
#include "tests/support/fuse_disk.h"
#include "tests/support/small_disk.h"
#include "tests/support/vfat_mount.h"

namespace {

class LastWholeCaseRename : public SiteTest {
 protected:
  QStringList Names() const {
    return QDir(QString::fromStdString(NativeRoot()))
        .entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  // File Properties' OK with the new name (without extension) for the unit.
  const TUnit* Renamed(TUnit& unit, const char* name) {
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrYes, desktop::mrYes};  // to whatever is asked
    TFilePropForm form(unit);
    form.NameEd->setText(name);
    form.OkBtnClick();
    return form.Unit();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& message : testenv::Desktop().shown) texts.push_back(message.text);
    return texts;
  }
};

TEST_F(LastWholeCaseRename, OnAFatDiskTheFileItselfTakesTheNewSpelling) {
  for (const bool inodeOfFat : {false, true}) {
    SCOPED_TRACE(inodeOfFat ? "one inode for every spelling" : "an inode for each spelling");
    MakeSite();
    testenv::FuseDisk disk = testenv::FuseDisk::Fat(root->FullFolder, inodeOfFat);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    TUnit& unit = AddListed("", "", "galereya.html");
    ASSERT_TRUE(WriteFileBytes(unit.FullPath, "<p>the only text</p>"));

    const TUnit* renamed = Renamed(unit, "Galereya");
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->Name, "Galereya.html");
    EXPECT_EQ(Names(), QStringList{"Galereya.html"});
    EXPECT_EQ(testenv::Slurp(renamed->FullPath), "<p>the only text</p>");

    // A copy under a spelling of the same name would be the file itself: refused, said why.
    testenv::Desktop().Clear();
    TFilePropForm copy(*root->Units.at(0));
    copy.NameEd->setText("GALEREYA");
    copy.CopyBtnClick();
    EXPECT_EQ(root->NumUnits(), 1);
    EXPECT_EQ(Names(), QStringList{"Galereya.html"});
    EXPECT_EQ(testenv::Slurp(root->Units.at(0)->FullPath), "<p>the only text</p>");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find(files::WriteFailureReason(EEXIST)), std::string::npos) << Shown()[0];
  }
}

TEST_F(LastWholeCaseRename, OnTheKernelsVfatTheFileItselfTakesTheNewSpelling) {
  MakeSite();
  testenv::VfatMount disk(NativeRoot());
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  TUnit& unit = AddListed("", "", "galereya.html");
  std::ofstream(files::ToNative(unit.FullPath)) << "<p>the only text</p>";
  const TUnit* renamed = Renamed(unit, "Galereya");
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  EXPECT_EQ(Names(), QStringList{"Galereya.html"});
  if (renamed) {
    EXPECT_EQ(testenv::Slurp(renamed->FullPath), "<p>the only text</p>");
  }
}

// A rename that fails names the file and the cause, and leaves the file as it was.
TEST_F(LastWholeCaseRename, AFailedRenameSaysWhichFileAndWhy) {
  MakeSite();
  TUnit& unit = AddFile("", "", "galereya.html", "<p>the only text</p>");
  testenv::ReadOnlyMount readOnly(root->FullFolder);
  if (!readOnly.Mounted()) GTEST_SKIP() << readOnly.Why();
  const std::string oldPath = unit.FullPath;
  Renamed(unit, "Galereya");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Ошибка при копировании файла "_w +
                                              files::ShownPathText(oldPath) + ": " +
                                              files::WriteFailureReason(EROFS)});
  EXPECT_EQ(Names(), QStringList{"galereya.html"});
  EXPECT_EQ(root->Units.at(0)->FullPath, oldPath);
}

}  // namespace
