/*
 * Drives the add-file dialog through its own widgets and handlers and checks what reaches the
 * project. The fixture builds a site with the folder pages/sub and a separate source folder; a
 * typical test writes files to the source, selects them with Pick, chooses a place with PlaceIn
 * and calls NextBtnClick. The outcome is read from the root's units, the tree nodes, the bytes on
 * disk and the messages. Messages pile up in the shared testenv::Desktop(), so tests that compare
 * them after several clicks clear it in between. Pick refills the name, extension and type, so
 * typed values are set after it.
 */
#include "site/addfiles/addfileform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>

#include "controls/shellnode.h"
#include "controls/shelltree.h"
#include "platform/files/files.h"
#include "platform/shown/filesize.h"
#include "platform/text/wintext.h"
#include "project/settings/appowner.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"
#include "shellapi/pickers.h"
#include "site/newfolder/newdirform.h"
#include "tests/site/fake_shell.h"
#include "tests/site/site_fixture.h"
#include "tests/support/fuse_disk.h"
#include "tests/support/test_env.h"

namespace {

// Holds the site, the fake shell and one open dialog for a test. The steps of SetUp depend on each
// other: the file types are loaded before the program gets its pointer to owner, the folder joins
// the project before the tree is built, and the dialog comes last, when all of that is in place.
class AddFileTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    ASSERT_TRUE(owner.FilesOpt.Load(TAppOnwer::FileTypesFile()));
    Program().AppOnwer = &owner;
    MakeSite();
    auto dir = std::make_unique<TDir>();
    dir->Name = "pages";
    dir->SubDirs = {"sub"};
    project->AddDir(std::move(dir), *root);
    ForceDirectories(Place() + "sub");
    shell.BuildTree();
    source = testenv::FreshDir("source");
    form = std::make_unique<TAddFileForm>();
    form->show();
  }
  // The dialog goes first, so that it never outlives the site and window that the base class takes
  // down.
  void TearDown() override {
    form.reset();
    SiteTest::TearDown();
  }

  // Ends with a backslash, so a file name or "sub\\" can be appended directly.
  std::string Place() const { return AppendBackslash(root->FullFolder) + "pages\\"; }

  // Shows the folder with the filter for all files and selects the names.
  void Pick(const std::string& folder, const std::vector<std::string>& names) {
    // The last filter lists all files; under a narrower one a name could be absent from the list
    // and the lookup below would fail.
    form->SetFilterIndex(form->FilterBox->count() - 1);
    form->ShowFolder(folder);
    form->FileListBox->clearSelection();
    for (const auto& name : names) {
      auto found = form->FileListBox->findItems(wintext::ToQt(name), Qt::MatchFixedString);
      // Exactly one match is required, as an absent name would otherwise be dereferenced. A failed
      // ASSERT leaves only this helper, and the calling test runs on.
      ASSERT_EQ(found.size(), 1) << name;
      found.first()->setSelected(true);
      // The Select flag adds the current item to the selection; the plain setCurrentItem would
      // drop the names selected before it.
      form->FileListBox->setCurrentItem(found.first(), QItemSelectionModel::Select);
    }
    // Selecting from code is no mouse click, so the handler is called by hand to fill in the name,
    // extension, type and size.
    form->FileListBoxClick();
  }
  // Indexes count the entries of the two boxes, and -1 chooses none: (0, 0) is pages/sub, (0, -1)
  // is pages itself and (-1, -1) is the root's own folder. The folder's handler runs before the
  // subfolder is set, so that the second index is applied to the list belonging to the new folder.
  void PlaceIn(int dirIndex, int subDirIndex) {
    form->RootBoxChange();
    form->DirBox->setCurrentIndex(dirIndex);
    form->DirBoxChange();
    form->SubDirBox->setCurrentIndex(subDirIndex);
  }
  // Returns the texts in the order they were shown since the last Clear, so comparing the whole
  // vector also proves that no further message came.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& message : testenv::Desktop().shown) texts.push_back(message.text);
    return texts;
  }
  // Types each name with ':' and '?' for the one source file x.txt: each is refused with the reason
  // made of its character.
  void ExpectTypedNamesRefused(const std::function<std::string(char)>& reason) {
    for (const char* typed : {"a:b.htm", "why?.htm"}) {
      // Without this the second name would be compared with the messages of both.
      testenv::Desktop().Clear();
      Pick(source, {"x.txt"});
      form->FNEd->setText(typed);
      form->NextBtnClick();
      // Takes the character from the name itself: "a:b.htm" gives ':', and "why?.htm", having no
      // colon, gives '?'.
      const char bad = std::string_view(typed).find(':') != std::string_view::npos ? ':' : '?';
      EXPECT_EQ(Shown(), std::vector<std::string>{"Имя файла неверно: "_w + typed + " — "_w +
                                                  reason(bad) + "."});
    }
  }
  // Finds the node by the address of its unit, not by name, and returns null when the unit has no
  // node. Callers that dereference the result directly rely on the unit having been added to the
  // tree.
  const testenv::FakeNode* NodeOf(const TUnit& unit) const {
    for (const auto& node : window.tree.Nodes())
      if (node->object == &unit) return node.get();
    return nullptr;
  }

  // Program() keeps a bare pointer to this object. As the first member it is destroyed last, after
  // the dialog and the shell.
  TAppOnwer owner;
  FakeShell shell{window};
  std::string source;
  std::unique_ptr<TAddFileForm> form;
};

TEST_F(AddFileTest, OneFileIsCopiedIntoThePlaceTypedNodedAndOpened) {
  ASSERT_TRUE(WriteFileBytes(source + "about.htm", "<p>about</p>"));
  Pick(source, {"about.htm"});
  EXPECT_EQ(wintext::FromQt(form->FNEd->text()), "about");
  EXPECT_EQ(form->FEBox->currentText(), "htm");
  EXPECT_EQ(form->TypeGrp->currentIndex(), 0);
  // "<p>about</p>" is 3 + 5 + 4 = 12 bytes.
  EXPECT_EQ(wintext::FromQt(form->SizeEd->text()), "12 байт"_w);
  PlaceIn(0, 0);
  form->OpenChk->setChecked(true);
  form->NextBtnClick();

  const std::string target = Place() + "sub\\about.htm";
  EXPECT_EQ(testenv::Slurp(target), "<p>about</p>");
  ASSERT_EQ(root->NumUnits(), 1);
  const TUnit& unit = *root->Units[0];
  EXPECT_EQ(unit.Name, "about.htm");
  EXPECT_EQ(unit.Folder, "pages");
  EXPECT_EQ(unit.SubFolder, "sub");
  EXPECT_EQ(unit.FullPath, target);
  EXPECT_EQ(unit.UnitType.TypeId, 0);
  EXPECT_TRUE(unit.Open);
  ASSERT_NE(NodeOf(unit), nullptr);
  EXPECT_EQ(NodePath(*NodeOf(unit)), "WWW/pages/sub/about.htm");
  // In these tests the node's picture is the type number plus 3: type 0 shows 3, type 10 shows 13
  // and type 17 shows 20.
  EXPECT_EQ(NodeOf(unit)->imageIndex, 3);
  ASSERT_EQ(window.openFileCalls.size(), 1u);
  EXPECT_EQ(window.openFileCalls[0].fileName, target);
  EXPECT_EQ(form->FAddedPath, target);
  EXPECT_TRUE(project->Modified);
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(AddFileTest, TypedNameTakesTheExtensionOnlyWhenItHasNone) {
  ASSERT_TRUE(WriteFileBytes(source + "x.txt", "x"));
  const std::pair<const char*, const char*> cases[] = {{"index", "index.htm"},
                                                       {"page.php", "page.php"}};
  // Both passes add the same source file under different names, which is why two units are
  // expected at the end.
  for (const auto& [typed, added] : cases) {
    Pick(source, {"x.txt"});
    PlaceIn(-1, -1);
    form->FNEd->setText(typed);
    form->FEBox->setEditText("htm");
    form->NextBtnClick();
    EXPECT_TRUE(FileExists(AppendBackslash(root->FullFolder) + added)) << added;
  }
  EXPECT_EQ(root->NumUnits(), 2);
}

TEST_F(AddFileTest, TypedNamesThatLeaveThePlaceAreRefused) {
  ASSERT_TRUE(WriteFileBytes(source + "x.txt", "x"));
  // A step to the parent, a path with a slash, the parent itself and a control character. Only the
  // start of the message is compared, since the reason after the dash is not the same concern for
  // each name.
  for (const char* typed : {"..\\evil.htm", "a/b.htm", "..", "tab\tname.htm"}) {
    testenv::Desktop().Clear();
    Pick(source, {"x.txt"});
    form->FNEd->setText(typed);
    form->NextBtnClick();
    ASSERT_EQ(Shown().size(), 1u) << typed;
    EXPECT_TRUE(Shown()[0].starts_with("Имя файла неверно: "_w + typed + " — "_w)) << typed;
  }
  EXPECT_EQ(root->NumUnits(), 0);
  EXPECT_FALSE(FileExists(source + "..\\evil.htm"));
}

// A name with a character that vfat and Windows disks take in no name is refused with that
// character named.
using BoundedSaidAddFile = AddFileTest;

// The alias keeps the fixture but gives these tests a suite name of their own, by which a test
// filter can choose them.
TEST_F(BoundedSaidAddFile, ARefusedNameNamesItsCharacter) {
  ASSERT_TRUE(WriteFileBytes(source + "x.txt", "x"));
  ExpectTypedNamesRefused([](char bad) {
    return "в имени не может быть знака "_w + bad + ": его не принимают диски vfat и Windows"_w;
  });
  EXPECT_EQ(root->NumUnits(), 0);
}

// On a FAT disk the refusal of a typed name names the character and the disk; several files whose
// names the disk refuses are each said with that cause, none is added, and nothing on the disk or
// in the source folder is lost.
TEST_F(BoundedSaidAddFile, OnAFatDiskTheRefusalNamesTheDiskAndLosesNothing) {
  const std::string fat = Place() + "sub\\";
  // The disk is mounted over the project's own sub folder, so files added there meet the limits of
  // FAT while the source folder stays on the ordinary disk. Where mounting is impossible the test
  // is skipped, not failed.
  const testenv::FuseDisk disk = testenv::FuseDisk::Fat(fat, true);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  // Written as another program writes it: fusefat refuses the mode a whole write sets.
  std::ofstream(files::ToNative(fat + "kept.htm")) << "kept";
  for (const char* name : {"x.txt", "a:b.htm", "why?.htm"})
    ASSERT_TRUE(WriteFileBytes(source + name, name));
  PlaceIn(0, 0);
  // Makes sure the dialog really aims at the mounted disk; otherwise the refusals below would come
  // from another folder.
  ASSERT_EQ(form->PlaceFolder(), fat);
  // The message names the disk by its resolved native path, so the expected text resolves the path
  // in the same way. The character follows this text: the helper adds a full stop after it, while
  // the messages for several files end with the character.
  const std::string refusal = "диск "_w +
                              files::ShownPathText(files::FromNative(
                                  std::filesystem::canonical(files::ToNative(fat)).string())) +
                              " (fusefat) не принимает в именах знак "_w;
  ExpectTypedNamesRefused([&](char bad) { return refusal + bad; });
  testenv::Desktop().Clear();
  Pick(source, {"a:b.htm", "why?.htm"});
  form->NextBtnClick();
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "Невозможно записать файл "_w + files::ShownPathText(fat + "a:b.htm") +
                             ": " + refusal + ":",
                         "Невозможно записать файл "_w + files::ShownPathText(fat + "why?.htm") +
                             ": " + refusal + "?"}));
  EXPECT_EQ(root->NumUnits(), 0);
  // Listing the whole folder, not just looking for the refused names, also catches a temporary
  // file left behind by a failed copy.
  std::vector<std::string> onDisk;
  for (const auto& entry : std::filesystem::directory_iterator(files::ToNative(fat)))
    onDisk.push_back(entry.path().filename().string());
  EXPECT_EQ(onDisk, std::vector<std::string>{"kept.htm"});
  EXPECT_EQ(testenv::Slurp(fat + "kept.htm"), "kept");
  // Each source file was written with its own name as contents, so the name serves as the expected
  // text.
  for (const char* name : {"x.txt", "a:b.htm", "why?.htm"})
    EXPECT_EQ(testenv::Slurp(source + name), name);
}

// "View source..." shows the first megabyte of a larger file, its caption saying so, and a file
// of that size or less whole.
TEST_F(BoundedSaidAddFile, ViewSourceShowsTheFirstMegabyteOfALargerFile) {
  // The bound is 1u << 20 = 1048576 bytes. The large file has three times that plus "end", and the
  // whole one is a single byte below the bound.
  const std::string large(3u << 20, 'a'), whole((1u << 20) - 1, 'b');
  ASSERT_TRUE(WriteFileBytes(source + "large.txt", large + "end"));
  ASSERT_TRUE(WriteFileBytes(source + "whole.txt", whole));
  for (const char* name : {"large.txt", "whole.txt"}) {
    Pick(source, {name});
    form->ViewSrcBtnClick();
  }
  ASSERT_EQ(shell.sources.size(), 2u);
  EXPECT_EQ(shell.sources[0], large.substr(0, 1u << 20));
  EXPECT_EQ(shell.sourceTitles[0], files::ShownPathText(source + "large.txt") +
                                       " (показаны первые "_w +
                                       FormatSizeText(true, double(1 << 20)) + "; файл длиннее)"_w);
  EXPECT_EQ(shell.sources[1], whole);
  EXPECT_EQ(shell.sourceTitles[1], files::ShownPathText(source + "whole.txt"));
}

// An undeclared UTF-8 file whose first megabyte ends inside a letter shows that megabyte up to the
// letter, and in UTF-8.
TEST_F(BoundedSaidAddFile, EdgeCodePageAHeadCutInsideALetterShowsUtf8) {
  std::string text;
  while (text.size() < (5u << 18)) text += "Жук ✓ ";  // 11 bytes: the bound cuts inside "Ж"
  ASSERT_TRUE(WriteFileBytes(source + "long.html", text));
  Pick(source, {"long.html"});
  form->ViewSrcBtnClick();
  ASSERT_EQ(shell.sources.size(), 1u);
  // 95325 repeats of 11 bytes make 1048575, so the bound takes in just the first byte of the
  // two-byte "Ж". That byte is dropped, leaving 1048575 bytes.
  EXPECT_EQ(shell.sources[0], text.substr(0, (1u << 20) - 1));
  EXPECT_EQ(TextOfFileBytes(shell.sources[0]), shell.sources[0]);
}

TEST_F(AddFileTest, TypesFollowTheRowForOneFileAndExtensionOrContentsForSeveral) {
  ASSERT_TRUE(WriteFileBytes(source + "a.xyz", "plain text\r\n"));
  ASSERT_TRUE(WriteFileBytes(source + "b.xyz", std::string("\x01\x02\x00bin", 6)));
  ASSERT_TRUE(WriteFileBytes(source + "c.gif", "GIF89a"));
  Pick(source, {"a.xyz"});
  EXPECT_EQ(form->TypeGrp->currentIndex(), form->TypeGrp->count() - 1);

  Pick(source, {"a.xyz", "b.xyz", "c.gif"});
  form->NextBtnClick();
  ASSERT_EQ(root->NumUnits(), 3);
  // The first two files share an extension yet get types 10 and 17, so their contents decided. The
  // row left at its last entry by the single pick does not apply to several files.
  EXPECT_EQ(root->Units[0]->UnitType.TypeId, 10);
  EXPECT_EQ(root->Units[1]->UnitType.TypeId, 17);
  EXPECT_EQ(root->Units[2]->UnitType.TypeId, 11);
  EXPECT_EQ(NodeOf(*root->Units[1])->imageIndex, 20);
}

TEST_F(AddFileTest, BinaryTypeClearsAndDisablesOpening) {
  ASSERT_TRUE(WriteFileBytes(source + "p.gif", "GIF89a"));
  // Checked before the pick, so that the test sees the box being cleared and not merely left
  // empty.
  form->OpenChk->setChecked(true);
  Pick(source, {"p.gif"});
  EXPECT_FALSE(form->OpenChk->isChecked());
  EXPECT_FALSE(form->OpenChk->isEnabled());
}

TEST_F(AddFileTest, TheListFollowsTheFolderChosenInTheTree) {
  ASSERT_TRUE(ForceDirectories(source + "inner"));
  ASSERT_TRUE(WriteFileBytes(source + "inner\\deep.htm", "deep"));
  ASSERT_TRUE(WriteFileBytes(source + "top.htm", "top"));
  form->SetFilterIndex(form->FilterBox->count() - 1);
  form->ShowFolder(source);
  EXPECT_EQ(form->ShellTreeView1->GetPath() + "\\", source);
  // inner is the only folder made in source, so it is the first child. Making it current must
  // refill the list by itself: top.htm disappears and deep.htm is the one entry.
  TShellNode* inner = form->ShellTreeView1->Selected()->ChildNode(0);
  ASSERT_NE(inner, nullptr);
  form->ShellTreeView1->setCurrentItem(inner);
  EXPECT_EQ(form->ListFolder(), source + "inner\\");
  ASSERT_EQ(form->FileListBox->count(), 1);
  EXPECT_EQ(form->FileListBox->item(0)->text(), "deep.htm");
}

TEST_F(AddFileTest, FilterOfATypeProposesItsExtensionsAndAllFilesEmptiesThem) {
  form->SetFilterIndex(1);
  EXPECT_EQ(form->FEBox->count(), 1);
  EXPECT_EQ(form->FEBox->currentText(), "css");
  form->SetFilterIndex(form->FilterBox->count() - 1);
  EXPECT_EQ(form->FEBox->count(), 0);
  EXPECT_EQ(wintext::FromQt(form->FilterBox->currentText()), "Показать все файлы (*.*)"_w);
}

TEST_F(AddFileTest, CopyOffRegistersTheFileWhereItIs) {
  ASSERT_TRUE(WriteFileBytes(source + "far.htm", "far"));
  Pick(source, {"far.htm"});
  form->CopyChk->setChecked(false);
  form->NextBtnClick();
  ASSERT_EQ(root->NumUnits(), 1);
  EXPECT_EQ(root->Units[0]->FullPath, source + "far.htm");
  // With copying off the unit points at the source path, and the root's folder must not receive a
  // file.
  EXPECT_FALSE(FileExists(AppendBackslash(root->FullFolder) + "far.htm"));
}

TEST_F(AddFileTest, FileInsideTheTargetFolderIsAddedWithoutCopyOrQuestion) {
  ASSERT_TRUE(WriteFileBytes(Place() + "here.htm", "here"));
  Pick(Place(), {"here.htm"});
  PlaceIn(0, -1);
  form->NextBtnClick();
  // Source and target are the same path here, so a question about overwriting would be about the
  // file itself; none may appear.
  EXPECT_TRUE(Shown().empty());
  ASSERT_EQ(root->NumUnits(), 1);
  EXPECT_EQ(root->Units[0]->FullPath, Place() + "here.htm");
}

TEST_F(AddFileTest, FileOnDiskButNotInTheProjectIsOverwrittenOnlyAfterYes) {
  ASSERT_TRUE(WriteFileBytes(source + "a.htm", "new"));
  ASSERT_TRUE(WriteFileBytes(Place() + "a.htm", "old"));
  const std::string question =
      "Перезаписать существующий файл "_w + files::ShownPathText(Place() + "a.htm") + "?";
  // One answer is queued for the one question of each pass. The dialog remains usable after No, so
  // the second pass repeats the same choice in it and gets the same question.
  for (int answer : {desktop::mrNo, desktop::mrYes}) {
    testenv::Desktop().Clear();
    testenv::Desktop().answers.push_back(answer);
    Pick(source, {"a.htm"});
    PlaceIn(0, -1);
    form->NextBtnClick();
    EXPECT_EQ(Shown(), std::vector<std::string>{question});
  }
  EXPECT_EQ(testenv::Slurp(Place() + "a.htm"), "new");
  EXPECT_EQ(root->NumUnits(), 1);
}

TEST_F(AddFileTest, ProjectFileIsReplacedAfterYesButNotWhileOpen) {
  TUnit& unit = AddFile("pages", "", "a.htm", "old");
  // The unit is added after SetUp built the tree, so its node is made by hand; the replacement
  // later changes the picture of this node.
  window.tree.AddUnitNode(shell.FindFolderNode(0, "pages"), "a.htm", &unit, 3);
  ASSERT_TRUE(WriteFileBytes(source + "a.htm", "new"));

  // With a page open on the file, the dialog refuses outright: the single message is no question,
  // and no answer is queued for one.
  window.AddPage(unit.FullPath, unit.Index, unit.RootIndex);
  Pick(source, {"a.htm"});
  PlaceIn(0, -1);
  form->NextBtnClick();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Невозможно загрузить!"_w});
  EXPECT_EQ(testenv::Slurp(unit.FullPath), "old");

  window.pages.clear();
  testenv::Desktop().Clear();
  testenv::Desktop().answers.push_back(desktop::mrYes);
  Pick(source, {"a.htm"});
  PlaceIn(0, -1);
  // The type is chosen after Pick, which sets the row from the file. The existing unit takes it
  // over: the count stays 1, and both the type and the node's picture change in place.
  form->TypeGrp->setCurrentIndex(10);
  form->NextBtnClick();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Перезаписать существующий файл "_w +
                                              files::ShownPathText(unit.FullPath) + "?"});
  EXPECT_EQ(testenv::Slurp(unit.FullPath), "new");
  EXPECT_EQ(root->NumUnits(), 1);
  EXPECT_EQ(unit.UnitType.TypeId, 10);
  EXPECT_EQ(NodeOf(unit)->imageIndex, 13);
  EXPECT_EQ(form->FAddedPath, unit.FullPath);
}

TEST_F(AddFileTest, PickerPresetsPlaceAndReturnsTheAddedPath) {
  ASSERT_TRUE(WriteFileBytes(source + "pic.png", "png"));
  // A second dialog is used because the place is handed over in its fields before show(), which
  // then presets the boxes from them. No PlaceIn is needed.
  TAddFileForm picker;
  picker.FRoot = root;
  picker.FDir = root->Dirs[0].get();
  picker.FSubDir = "sub";
  picker.show();
  EXPECT_EQ(picker.DirBox->currentText(), "pages");
  EXPECT_EQ(picker.SubDirBox->currentText(), "sub");
  picker.ShowFolder(source);
  picker.SetFilterIndex(11);
  ASSERT_TRUE(picker.SelectFile("pic.png"));
  picker.FileListBoxClick();
  picker.NextBtnClick();
  EXPECT_EQ(picker.FAddedPath, Place() + "sub\\pic.png");
}

// A line break in a name or in the path a file keeps cannot be a line of the project file: such
// files are refused with the folder import's message naming each, the others are added, and the
// project still saves.
TEST_F(AddFileTest, OwnedOnlyNamesWithLineBreaksAreRefusedAndTheRestAdded) {
  // The last two rows use the same folder, whose own name has the break. Kept in place, x.htm
  // would bring that folder into the stored path and is refused; copied, it gets a path in the
  // site and is added.
  const struct Case {
    bool copy;
    const char* folder;  // below source
    std::vector<std::string> names;
    std::vector<std::string> added;
    std::vector<std::string> refused;  // as the message shows them, after the source folder
  } cases[] = {
      {true, "", {"a\nb.htm", "c\rd.htm", "ok.htm"}, {"ok.htm"}, {"a\\nb.htm", "c\\rd.htm"}},
      {false, "", {"a\nb.htm", "ok.htm"}, {"ok.htm"}, {"a\\nb.htm"}},
      {false, "line\nbreak", {"x.htm", "y.htm"}, {}, {"line\\nbreak/x.htm", "line\\nbreak/y.htm"}},
      {true, "line\nbreak", {"x.htm", "y.htm"}, {"x.htm", "y.htm"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.copy ? "copied, " : "kept, ") + c.folder);
    // Every case needs an empty project, so the fixture is rebuilt by hand. The framework's own
    // SetUp and TearDown still pair up around the loop.
    TearDown();
    SetUp();
    // The shell is a member and survives the rebuild, so its messages from the previous case have
    // to be removed.
    shell.messages.clear();
    const std::string folder = source + (*c.folder ? std::string(c.folder) + "\\" : "");
    ASSERT_TRUE(ForceDirectories(folder));
    for (const std::string& name : c.names) ASSERT_TRUE(WriteFileBytes(folder + name, name));
    Pick(folder, c.names);
    form->CopyChk->setChecked(c.copy);
    form->NextBtnClick();
    std::vector<std::string> added;
    for (const auto& unit : root->Units) added.push_back(unit->Name);
    EXPECT_EQ(added, c.added);
    std::vector<std::string> refusals;
    for (const std::string& message : shell.messages)
      if (message.starts_with("Не импортировано"_w)) refusals.push_back(message);
    std::vector<std::string> expected;
    for (const std::string& shown : c.refused)
      expected.push_back("Не импортировано: в имени \""_w + files::ShownPathText(source) + shown +
                         "\" есть перевод строки"_w);
    EXPECT_EQ(refusals, expected);
    EXPECT_TRUE(project->SaveProjectFile(""));
  }
}

}  // namespace

TEST_F(AddFileTest, BitmapIsOfferedToTheImageOptimizer) {
  ASSERT_TRUE(WriteFileBytes(source + "shot.bmp", "BM pixels"));
  std::vector<TImageOptimizeRequest> requests;
  std::string answer;
  ImageOptimizer() = [&](const TImageOptimizeRequest& request) {
    requests.push_back(request);
    if (!answer.empty()) {
      EXPECT_TRUE(WriteFileBytes(answer, "JPEG bytes"));
    }
    return answer;
  };
  Pick(source, {"shot.bmp"});
  PlaceIn(0, 0);
  // Cancel at the question, and an optimizer closed without OK, keep the dialog open.
  testenv::Desktop().answers = {desktop::mrCancel, desktop::mrYes};
  form->NextBtnClick();
  form->NextBtnClick();
  EXPECT_EQ(root->NumUnits(), 0);
  // The first click was cancelled at the question and never reached the optimizer; the second did,
  // which makes one request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].SourcePath, source + "shot.bmp");
  EXPECT_EQ(requests[0].SourceSizeText, "9 байт"_w);
  EXPECT_EQ(Shown()[0], "Преобразовать рисунок в JPEG или PNG?"_w);

  // Yes: the converted file is added instead.
  answer = source + "shot.jpg";
  testenv::Desktop().answers = {desktop::mrYes};
  form->NextBtnClick();
  ASSERT_EQ(root->NumUnits(), 1);
  EXPECT_EQ(root->Units[0]->Name, "shot.jpg");
  EXPECT_EQ(testenv::Slurp(Place() + "sub\\shot.jpg"), "JPEG bytes");
  ImageOptimizer() = nullptr;
}

namespace {

// Cancel in the New folder dialog leaves the place chosen in the boxes; OK there takes the
// folder the dialog made.
TEST_F(AddFileTest, KeptPlaceAfterNewFolderCancel) {
  PlaceIn(0, 0);
  const auto answer = [](int result) {
    // Queues a function that plays the user in the next modal dialog. The names are typed in both
    // cases, so a cancelled dialog that still passed them on would be noticed; only OK runs
    // NextBtnClick to make the folder.
    testenv::Desktop().modalAnswers.push_back([result](QDialog& dialog) {
      dialog.show();
      auto& newDir = static_cast<TNewDirForm&>(dialog);
      newDir.DirBox->setEditText("made");
      newDir.SubDirBox->setEditText("");
      if (result == desktop::mrOk) newDir.NextBtnClick();
      dialog.hide();
      return result;
    });
  };
  for (QPushButton* button : {form->NewDirBtn, form->NewSubDirBtn}) {
    answer(desktop::mrCancel);
    button->click();
    EXPECT_EQ(form->DirBox->currentText(), "pages");
    EXPECT_EQ(form->SubDirBox->currentText(), "sub");
  }
  answer(desktop::mrOk);
  testenv::Desktop().answers = {desktop::mrYes};
  form->NewDirBtn->click();
  EXPECT_EQ(form->DirBox->currentText(), "made");
}

}  // namespace
