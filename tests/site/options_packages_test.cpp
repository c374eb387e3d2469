// The tag palette and components pages on a temporary packages folder.
#include <QAction>
#include <QDir>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>

#include "controls/checklistbox.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/tagcommands.h"
#include "shellapi/optionsview.h"
#include "tests/site/options_fixture.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/test_env.h"

namespace {

class PackagesTest : public OptionsTest {
 protected:
  // The order matters. Pkg builds its paths from the program folder, so that is switched before
  // any package is written. The commands are loaded from those files next, and the base SetUp,
  // which makes the dialog, comes last so that it finds them ready.
  void SetUp() override {
    dir_ = testenv::FreshDir("install");
    QDir(QString::fromStdString(files::ToNative(dir_))).mkpath("packages");
    files::SetProgramDir(dir_);
    RemoveUserPackages();
    Program().MainWindow = &window_;
    // The second and third packages share the name "Same" but hold one and two components, so a
    // test can tell which of them was really used.
    PutPackage("p1.bpk", "P1", 2);
    PutPackage("p2.bpk", "Same", 1);
    PutPackage("p3.bpk", "Same", 2);
    std::string list = "[PACKS]\r\nCount=3\r\n";
    for (int n = 1; n <= 3; ++n)
      list += "[Pack" + std::to_string(n) + "]\r\nfilename=p" + std::to_string(n) +
              ".bpk\r\npackname=" + (n == 1 ? "P1" : "Same") + "\r\ninuse=1\r\npackinfo=i\r\n";
    ASSERT_TRUE(WriteFileBytes(Pkg("defpkg.ini"), list));
    LoadCommands();
    OptionsTest::SetUp();
  }
  // The base goes first, while the command set and the main window that the dialog may use are
  // still in place. The global pointers are cleared after that, and the program folder is put
  // back.
  void TearDown() override {
    OptionsTest::TearDown();
    Program().AllCmd = nullptr;
    Program().MainWindow = nullptr;
    files::SetProgramDir(savedProgramDir_);
    RemoveUserPackages();
  }
  // The user's copy of the installation's packages, where their writes go.
  static void RemoveUserPackages() {
    QDir(QString::fromStdString(files::ToNative(files::UserDataDir() + "packages")))
        .removeRecursively();
  }
  // Builds the command set from the files on disk: the package list first, then the components of
  // those packages that are in use. It also serves as the palette rebuild in the last test.
  void LoadCommands() {
    all_ = std::make_unique<TAllCmd>();
    all_->LoadPackageList();
    for (int i = 0; i < all_->PackageCount(); ++i)
      if (all_->IsPackageInUse(i)) all_->LoadPackage(all_->GetPackageFile(i));
    Program().AllCmd = all_.get();
  }
  static std::string Pkg(const std::string& name) {
    return files::ProgramDir() + "packages\\" + name;
  }
  // Each component is named after its file and number, such as "p3.bpk#1", so what a list shows
  // tells which file it was read from.
  static void PutPackage(const std::string& file, const std::string& name, int count) {
    std::string text =
        "[MAINDATA]\r\nName=" + name + "\r\nCompCount=" + std::to_string(count) + "\r\n";
    for (int k = 1; k <= count; ++k)
      text += "[Comp" + std::to_string(k) + "]\r\nShortName=" + file + "#" + std::to_string(k) +
              "\r\nPictureIndex=-1\r\n";
    ASSERT_TRUE(WriteFileBytes(Pkg(file), text));
  }
  // File names without their folders, because the order is what is compared and a package may be
  // read from another place than it was written to.
  std::vector<std::string> Order() const {
    std::vector<std::string> files;
    for (int i = 0; i < all_->PackageCount(); ++i)
      files.push_back(ExtractFileName(all_->GetPackageFile(i)));
    return files;
  }

  std::unique_ptr<TAllCmd> all_;
  // A test may run SetUp and TearDown again: the folder of before the first.
  const std::string savedProgramDir_ = files::ProgramDir();
  std::string dir_;
  testenv::FakeMainWindow window_;
};

}  // namespace

TEST_F(PackagesTest, Moves) {
  struct Case {
    int selected;
    // A pointer to a member, so that one loop can trigger a different menu action of whichever
    // form the current SetUp made.
    QAction* TPrefForm::*move;
    std::vector<std::string> order;
  };
  // Top and bottom exchange two packages instead of shifting the rest: p1, p2, p3 with the first
  // sent to the bottom gives p3, p2, p1, where a shift would give p2, p3, p1.
  const Case cases[] = {
      {1, &TPrefForm::MoveDown1, {"p1.bpk", "p3.bpk", "p2.bpk"}},
      {2, &TPrefForm::MoveTop1, {"p3.bpk", "p2.bpk", "p1.bpk"}},
      {1, &TPrefForm::MoveUp1, {"p2.bpk", "p1.bpk", "p3.bpk"}},
      {0, &TPrefForm::MoveBottom1, {"p3.bpk", "p2.bpk", "p1.bpk"}},
  };
  for (const Case& c : cases) {
    // Every case starts again from p1, p2, p3. The framework has already run SetUp once and will
    // run TearDown once more, which is why the loop ends on a TearDown and a last SetUp follows
    // it.
    SetUp();
    form->PackChkBox->SetItemIndex(c.selected);
    // Enables the actions that suit the selection, as opening the menu does. It must come before
    // the trigger, since a disabled QAction ignores it.
    form->PacksPopUpPopup();
    (form.get()->*c.move)->trigger();
    // The list is read again from disk, so the order checked is the one that was saved.
    all_->LoadPackageList();
    EXPECT_EQ(Order(), c.order) << c.selected;
    EXPECT_EQ(form->PackChkBox->ItemIndex(), 0);
    EXPECT_TRUE(form->PackagesChanged());
    TearDown();
  }
  SetUp();
  form->PackChkBox->SetItemIndex(2);
  form->PacksPopUpPopup();
  EXPECT_FALSE(form->MoveDown1->isEnabled());
  EXPECT_FALSE(form->MoveBottom1->isEnabled());
  EXPECT_TRUE(form->MoveUp1->isEnabled());
}

// The first package moves only down; with none selected nothing moves.
using WholePackages = PackagesTest;
TEST_F(WholePackages, FirstPackageCannotMoveUpOrToTheTop) {
  struct Case {
    int selected;
    bool up, down;
  };
  // Three packages, so index 1 is the middle one and can go both ways. -1 stands for no selection.
  for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{-1, false, false}}) {
    form->PackChkBox->SetItemIndex(c.selected);
    form->PacksPopUpPopup();
    EXPECT_EQ(form->MoveUp1->isEnabled(), c.up) << c.selected;
    EXPECT_EQ(form->MoveTop1->isEnabled(), c.up) << c.selected;
    EXPECT_EQ(form->MoveDown1->isEnabled(), c.down) << c.selected;
    EXPECT_EQ(form->MoveBottom1->isEnabled(), c.down) << c.selected;
  }
}

TEST_F(PackagesTest, AddFromAnotherFolder) {
  const std::string other = testenv::FreshDir("elsewhere");
  // Has the same file name as an installed package, so copying it runs into an existing file and
  // brings up the second question.
  ASSERT_TRUE(WriteFileBytes(other + "p1.bpk", "[MAINDATA]\r\nName=Outside\r\nCompCount=0\r\n"));
  ASSERT_TRUE(WriteFileBytes(other + "new.bpk", "[MAINDATA]\r\nName=New\r\nCompCount=0\r\n"));
  auto& desk = testenv::Desktop();
  // Yes to copying, No to overwriting: nothing added.
  desk.fileAnswers.push_back({other + "p1.bpk"});
  desk.answers = {desktop::mrYes, desktop::mrNo};
  form->AddPkBtnClick();
  all_->LoadPackageList();
  EXPECT_EQ(all_->PackageCount(), 3);
  EXPECT_EQ(form->PackChkBox->Count(), 3);
  EXPECT_EQ(desk.shown.back().text,
            "Перезаписать существующий файл "_w + files::ShownPathText(Pkg("p1.bpk")) + "?");
  // No to copying: the full path is stored.
  desk.fileAnswers.push_back({other + "new.bpk"});
  // Without a copy the package stays where it is, so its list entry needs the whole path. It is
  // added last, at index 3, and unticked.
  desk.answers = {desktop::mrNo};
  form->AddPkBtnClick();
  all_->LoadPackageList();
  ASSERT_EQ(all_->PackageCount(), 4);
  EXPECT_EQ(all_->GetPackageFile(3), other + "new.bpk");
  EXPECT_EQ(form->PackChkBox->Item(3), "New");
  EXPECT_FALSE(form->PackChkBox->Checked(3));
  EXPECT_TRUE(form->PackagesChanged());
  form->PackChkBox->SetItemIndex(3);
  form->PackChkBoxClick();
  EXPECT_EQ(form->PackFileNameEd->text(), files::ShownPath(other + "new.bpk"));
}

TEST_F(PackagesTest, FailedCopyIsReportedAndAddsNothing) {
  const std::string other = testenv::FreshDir("elsewhere2");
  auto& desk = testenv::Desktop();
  // This file does not exist, so the copy fails after the user has said Yes.
  desk.fileAnswers.push_back({other + "missing.bpk"});
  desk.answers = {desktop::mrYes};
  form->AddPkBtnClick();
  all_->LoadPackageList();
  EXPECT_EQ(all_->PackageCount(), 3);
  ASSERT_EQ(desk.shown.size(), 2u);  // the question and the failure
  EXPECT_EQ(desk.shown[1].text,
            "Не удалось скопировать файл "_w + files::ShownPathText(other + "missing.bpk"));
}

// Both packages are called "Same", so a lookup by name could hit the wrong file. Row 1 must lead
// to p2.bpk, and p3.bpk must keep its component as it was.
TEST_F(PackagesTest, UpdateWritesIntoTheSelectedPackagesFileWhenNamesRepeat) {
  form->PackListBox->setCurrentRow(2);  // the second "Same"
  ASSERT_EQ(form->CompsList->count(), 2);
  EXPECT_EQ(form->CompsList->item(0)->text(), "p3.bpk#1");
  form->PackListBox->setCurrentRow(1);
  ASSERT_EQ(form->CompsList->count(), 1);
  form->ShortNameEd->setText("Renamed");
  form->LongNameEd->setText("Tip");
  form->HotKeyEd->setKeySequence(QKeySequence("Ctrl+F5"));
  form->CompModBtnClick();
  TMemIniFile p2(Pkg("p2.bpk"));
  EXPECT_EQ(p2.ReadString("Comp1", "ShortName", ""), "Renamed");
  // The short name is written to two keys, so Caption changes along with ShortName.
  EXPECT_EQ(p2.ReadString("Comp1", "Caption", ""), "Renamed");
  EXPECT_EQ(p2.ReadString("Comp1", "LongName", ""), "Tip");
  EXPECT_EQ(TMemIniFile(Pkg("p3.bpk")).ReadString("Comp1", "ShortName", ""), "p3.bpk#1");
  EXPECT_EQ(form->CompsList->item(0)->text(), "Renamed");
}

TEST_F(PackagesTest, RowClickWritesInUseAndApplyRebuildsThePaletteOnce) {
  form->PackChkBox->SetItemIndex(1);
  form->PackChkBox->ToggleClickCheck(1);  // as the user unticks it
  form->PackChkBoxClick();
  // The tick goes to the list file at once, before Apply. Row 1 is section Pack2, as the sections
  // count from 1.
  EXPECT_EQ(TMemIniFile(Pkg("defpkg.ini")).ReadString("Pack2", "inuse", ""), "0");
  int rebuilt = 0;
  // Stands in for the program's rebuild and loads the commands again, so that the dialog
  // afterwards works with a set in which the unticked package has no components.
  OptionsViewHooks().RebuildTagPalette = [&] {
    ++rebuilt;
    LoadCommands();
  };
  form->ApplyBtnClick();
  form->ApplyBtnClick();
  OptionsViewHooks().RebuildTagPalette = nullptr;
  // The second Apply finds nothing changed and leaves the palette alone.
  EXPECT_EQ(rebuilt, 1);
  form->PackListBox->setCurrentRow(1);
  EXPECT_EQ(form->CompsList->count(), 0);  // a package not in use has no commands
}
