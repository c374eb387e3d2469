/*
 * Checks the tag commands that TAllCmd reads from package files, and the list that names those
 * packages. A test plants ini text in a fresh installation folder, loads it, and then looks at the
 * items, at a second TAllCmd or at the ini file to see what was really written. SetUp points the
 * program folder and the main window at test objects, and TearDown undoes both. The picture tests
 * add a bitmap strip, since a glyph can come from the strip or from the main window's list.
 */
#include "project/tags/tagcommands.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/test_env.h"

namespace {

// Each test gets its own installation folder; what the program writes there lands in the user's
// copy, which is cleared before and after.
class TagPackagesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Pkg builds its paths from the program folder, so the folder is switched before a test loads
    // anything and the old one is kept for TearDown.
    savedProgramDir_ = files::ProgramDir();
    const std::string dir = testenv::FreshDir("tags");
    nativeDir_ = files::ToNative(dir);
    QDir(QString::fromStdString(nativeDir_)).mkpath("packages");
    files::SetProgramDir(dir);
    ClearUserCopy();
    Program().MainWindow = &window;
  }
  void TearDown() override {
    // The window is a member and dies with the fixture, so the global pointer to it must not stay
    // set.
    Program().MainWindow = nullptr;
    ClearUserCopy();
    files::SetProgramDir(savedProgramDir_);
  }

  static QString UserPackages() {
    return QString::fromStdString(files::ToNative(files::UserDataDir() + "packages"));
  }
  static void ClearUserCopy() {
    // The user's copy can be a folder or, after BlockWrites, a plain file, and each needs its own
    // way of removal.
    QFileInfo info(UserPackages());
    if (info.isDir())
      QDir(UserPackages()).removeRecursively();
    else if (info.exists())
      QFile::remove(UserPackages());
  }
  // Makes every write to the packages folder fail.
  static void BlockWrites() {
    // A plain file takes the folder's name, so nothing can be created below it. An existing folder
    // must go first, or the file could not be opened, and the parent folder must exist.
    ClearUserCopy();
    QDir().mkpath(QFileInfo(UserPackages()).path());
    QFile block(UserPackages());
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
  }

  // Puts a file into the installation's packages folder.
  void Put(const std::string& name, const std::string& bytes) {
    // The path is joined without a separator, so nativeDir_ must end in one. Without text mode the
    // bytes, line ends included, are written unchanged.
    QFile f(QString::fromStdString(nativeDir_ + "packages/" + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  static std::string Pkg(const std::string& name) {
    return files::ProgramDir() + "packages\\" + name;
  }
  // A package of count plain commands "name1".."nameN".
  void PutPackage(const std::string& file, const std::string& name, int count) {
    // A PictureIndex of -1 asks for no picture, so these packages need no strip.
    std::string text =
        "[MAINDATA]\r\nName=" + name + "\r\nCompCount=" + std::to_string(count) + "\r\n";
    for (int k = 1; k <= count; ++k)
      text += "[Comp" + std::to_string(k) + "]\r\nShortName=" + name + std::to_string(k) +
              "\r\nPictureIndex=-1\r\n";
    Put(file, text);
  }
  void PutList(int count) {
    // Names p1.bpk and so on without creating them; LoadPackageList accepts entries whose package
    // files do not exist.
    std::string text = "[PACKS]\r\nCount=" + std::to_string(count) + "\r\n";
    for (int n = 1; n <= count; ++n)
      text += "[Pack" + std::to_string(n) + "]\r\nfilename=p" + std::to_string(n) +
              ".bpk\r\npackname=P" + std::to_string(n) + "\r\ninuse=1\r\npackinfo=info" +
              std::to_string(n) + "\r\n";
    Put("defpkg.ini", text);
  }
  // Parses the file anew, so a test sees what was written and not what a TAllCmd holds in memory.
  static TMemIniFile ListOnDisk() { return TMemIniFile(TAllCmd::PackageListFile()); }

  testenv::FakeMainWindow window;
  TAllCmd all;

 private:
  std::string savedProgramDir_;
  std::string nativeDir_;
};

TEST_F(TagPackagesTest, PackageListStopsAtAMissingFileName) {
  Put("defpkg.ini",
      "[PACKS]\r\nCount=3\r\n"
      "[Pack1]\r\nfilename=a.bpk\r\npackname=A\r\n"
      "[Pack2]\r\npackname=B\r\n"
      "[Pack3]\r\nfilename=\\opt\\c.bpk\r\n");
  // Pack2 has no filename, so reading ends there although Count is 3 and Pack3 has one. Pack1
  // shows the defaults: a bare file name is placed in the packages folder, a missing packinfo
  // reads as "1" and a missing inuse counts as in use. Index 1 is past the end and gives an empty
  // name.
  EXPECT_EQ(all.LoadPackageList(), 1);
  EXPECT_EQ(all.PackageCount(), 1);
  EXPECT_EQ(all.GetPackageFile(0), Pkg("a.bpk"));
  EXPECT_EQ(all.GetPackageName(0), "A");
  EXPECT_EQ(all.GetPackageInfo(0), "1");
  EXPECT_TRUE(all.IsPackageInUse(0));
  EXPECT_EQ(all.GetPackageFile(1), "");
}

TEST_F(TagPackagesTest, PackageListEntries) {
  Put("defpkg.ini",
      "[packs]\r\ncount=2\r\n"
      "[PACK1]\r\nFILENAME=\\opt\\x.bpk\r\ninuse=0\r\npackinfo=About x\r\n"
      "[Pack2]\r\nfilename=y.bpk\r\ninuse=yes\r\n");
  // Section and key names match in any case. A file name that begins with a backslash is kept as
  // it is.
  ASSERT_EQ(all.LoadPackageList(), 2);
  EXPECT_EQ(all.GetPackageFile(0), "\\opt\\x.bpk");
  EXPECT_FALSE(all.IsPackageInUse(0));
  EXPECT_EQ(all.GetPackageInfo(0), "About x");
  EXPECT_FALSE(all.IsPackageInUse(1));  // only "1" is in use
}

TEST_F(TagPackagesTest, MissingPackageListHasNoPackages) { EXPECT_EQ(all.LoadPackageList(), 0); }

TEST_F(TagPackagesTest, IdsRunAcrossPackages) {
  PutPackage("a.bpk", "A", 5);
  PutPackage("b.bpk", "B", 3);
  EXPECT_EQ(all.LoadPackage(Pkg("a.bpk")), 5);
  EXPECT_EQ(all.LoadPackage(Pkg("b.bpk")), 3);
  ASSERT_EQ(all.Count(), 8);
  // CommandId runs on through the packages while IndexInPackage starts again at 1: Items(5) is the
  // first command of B, with id 6 and index 1.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(all.Items(i).CommandId, i + 1);
  EXPECT_EQ(all.Items(5).PackageName(), "B");
  EXPECT_EQ(all.Items(5).IndexInPackage, 1);
  EXPECT_EQ(all.Items(5).ShortName, "B1");
  EXPECT_EQ(all.Items(4).IndexInPackage, 5);
}

TEST_F(TagPackagesTest, SeparatorTakesAnIdButReadsNothing) {
  Put("s.bpk",
      "[MAINDATA]\r\nName=S\r\nCompCount=3\r\n"
      "[Comp1]\r\nShortName=one\r\n"
      "[Comp2]\r\nTrueButton=0\r\nShortName=two\r\nCaption=Two\r\nMarco=print 2\r\n"
      "[Comp3]\r\nShortName=three\r\n");
  // TrueButton=0 makes a separator, whose other values are ignored. It still uses up id 2, so an
  // id stays equal to the position plus one.
  ASSERT_EQ(all.LoadPackage(Pkg("s.bpk")), 3);
  const TMyCmd& separator = all.Items(1);
  EXPECT_FALSE(separator.TrueButton);
  EXPECT_EQ(separator.ShortName, "-");
  EXPECT_EQ(separator.Caption, "");
  EXPECT_EQ(separator.Script, "");
  EXPECT_EQ(separator.CommandId, 2);
  EXPECT_EQ(all.Items(2).CommandId, 3);
  EXPECT_EQ(all.Items(2).ShortName, "three");
}

TEST_F(TagPackagesTest, CommandFieldsAndDefaults) {
  Put("f.bpk",
      "[MAINDATA]\r\nCompCount=2\r\n"
      "[Comp1]\r\nShortName=B\r\nLongName=Bold\r\nCaption=Bold text\r\nGroupName=g\r\n"
      "Hotkey=Shift+Ctrl+B\r\nMenuEnabled=0\r\nMainGroup=4\r\n"
      "[Comp2]\r\n");
  ASSERT_EQ(all.LoadPackage(Pkg("f.bpk")), 2);
  const TMyCmd& bold = all.Items(0);
  EXPECT_EQ(bold.PackageName(), "Unknown");
  EXPECT_EQ(bold.LongName, "Bold");
  EXPECT_EQ(bold.Caption, "Bold text");
  EXPECT_EQ(bold.GroupName, "g");
  EXPECT_EQ(bold.HotKey, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_B));
  EXPECT_FALSE(bold.MenuEnabled);
  EXPECT_EQ(bold.MainGroup, 4);
  // Comp2 is empty and shows the loading defaults. MainGroup becomes 1, not the 0 of a newly built
  // TMyCmd. A missing PictureIndex means picture 0, and without a strip that gives a null glyph
  // but does not fail the package.
  const TMyCmd& plain = all.Items(1);
  EXPECT_TRUE(plain.MenuEnabled);
  EXPECT_TRUE(plain.HotKey.isEmpty());
  EXPECT_EQ(plain.MainGroup, 1);
  EXPECT_TRUE(plain.Glyph.isNull());  // picture 0 of a package without a strip
}

TEST(TagCommand, ConstructionDefaults) {
  TMyCmd cmd;
  EXPECT_TRUE(cmd.MenuEnabled);
  EXPECT_TRUE(cmd.TrueButton);
  // Loaded commands have ids from 1 up, so -1 marks one that no package has numbered.
  EXPECT_EQ(cmd.CommandId, -1);
  EXPECT_EQ(cmd.MainGroup, 0);
  EXPECT_TRUE(cmd.Glyph.isNull());
  EXPECT_TRUE(cmd.HotKey.isEmpty());
}

TEST_F(TagPackagesTest, ScriptLineBreaksAreStoredAs127) {
  // The literal is split after \x7f because a hex escape takes in the hex digits that follow, and
  // the c of cls is one.
  Put("m.bpk",
      "[MAINDATA]\r\nCompCount=1\r\n[Comp1]\r\nMarco=print 1\x7fprint 2\x7f"
      "cls\r\n");
  ASSERT_EQ(all.LoadPackage(Pkg("m.bpk")), 1);
  TMyCmd cmd = all.Items(0);
  EXPECT_EQ(cmd.Script, "print 1\r\nprint 2\r\ncls");

  cmd.Script = "print 1\r\nprint 2\ncls\rexit";  // any line break is stored as one 127
  cmd.HotKey = QKeySequence(Qt::CTRL | Qt::Key_Insert);
  cmd.ShortName = "new";
  cmd.Caption = "\"quoted\"";  // texts come back as they were, quotes and blanks too
  cmd.LongName = " hint ";
  ASSERT_TRUE(TAllCmd::SaveCommand(Pkg("m.bpk"), cmd));
  TMemIniFile saved(Pkg("m.bpk"));
  EXPECT_EQ(saved.ReadString("Comp1", "Marco", ""),
            "print 1\x7fprint 2\x7f"
            "cls\x7f"
            "exit");
  EXPECT_EQ(saved.ReadString("Comp1", "Hotkey", ""), "Ctrl+Ins");
  EXPECT_EQ(saved.ReadString("Comp1", "ShortName", ""), "new");
  // SaveCommand is static and changes the file, not the commands in all, so a second TAllCmd reads
  // the result.
  TAllCmd reread;
  ASSERT_EQ(reread.LoadPackage(Pkg("m.bpk")), 1);
  EXPECT_EQ(reread.Items(0).Caption, cmd.Caption);
  EXPECT_EQ(reread.Items(0).LongName, cmd.LongName);
  EXPECT_EQ(reread.Items(0).Script, "print 1\r\nprint 2\r\ncls\r\nexit");
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

TEST_F(TagPackagesTest, SavingKeepsStoredHotKeysThatCouldNotBeRead) {
  Put("h.bpk",
      "[MAINDATA]\r\nCompCount=3\r\n"
      "[Comp1]\r\nHotkey=Ctrl+Hyper+Q\r\n"  // no such key here
      "[Comp2]\r\nHotkey=Ctrl+[\r\n"
      "[Comp3]\r\nHotkey=Num 7\r\n");
  ASSERT_EQ(all.LoadPackage(Pkg("h.bpk")), 3);
  EXPECT_EQ(all.Items(1).HotKey, QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
  EXPECT_EQ(all.Items(2).HotKey, QKeySequence(Qt::KeypadModifier | Qt::Key_7));
  // Saving an unchanged command must keep its hot key text. Ctrl+Hyper+Q cannot be parsed, so
  // writing back the parsed key would lose it.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TAllCmd::SaveCommand(Pkg("h.bpk"), all.Items(i)));
  TMemIniFile saved(Pkg("h.bpk"));
  EXPECT_EQ(saved.ReadString("Comp1", "Hotkey", ""), "Ctrl+Hyper+Q");
  EXPECT_EQ(saved.ReadString("Comp2", "Hotkey", ""), "Ctrl+[");
  EXPECT_EQ(saved.ReadString("Comp3", "Hotkey", ""), "Num 7");

  // A key the user cleared is cleared; a key without a text form leaves the stored one.
  TMyCmd cleared = all.Items(1);
  cleared.HotKey = QKeySequence();
  TMyCmd unnamed = all.Items(2);
  unnamed.HotKey = QKeySequence(Qt::Key_Launch0);
  ASSERT_TRUE(TAllCmd::SaveCommand(Pkg("h.bpk"), cleared));
  ASSERT_TRUE(TAllCmd::SaveCommand(Pkg("h.bpk"), unnamed));
  TMemIniFile again(Pkg("h.bpk"));
  // The fallback "none" tells an empty stored value from a missing one.
  EXPECT_EQ(again.ReadString("Comp2", "Hotkey", "none"), "");
  EXPECT_EQ(again.ReadString("Comp3", "Hotkey", ""), "Num 7");
}

// Picture n of the test strip is filled with StripColor(n); its bottom-left pixel is the
// transparent colour.
QRgb StripColor(int n) { return qRgb(10 + n, 200 - n, 77); }

class TagPicturesTest : public TagPackagesTest {
 protected:
  void PutStrip(const std::string& name, int pictures) {
    // The pictures lie side by side, 20 by 20 pixels each, so picture n starts at x = 20 * n.
    QImage strip(20 * pictures, 20, QImage::Format_RGB32);
    for (int n = 0; n < pictures; ++n)
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
          strip.setPixel(n * 20 + x, y, y == 19 && x == 0 ? qRgb(255, 0, 255) : StripColor(n));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(strip.save(&buffer, "BMP"));
    Put(name, bytes.toStdString());
  }
  void PutPicturePackage(int pictureIndex) {
    Put("pic.bpk",
        "[MAINDATA]\r\nName=pic\r\nRes=strip.bmp\r\nCompCount=1\r\n[Comp1]\r\nPictureIndex=" +
            std::to_string(pictureIndex) + "\r\n");
  }
};

TEST_F(TagPicturesTest, PictureIndexAgainstBuiltInListAndStrip) {
  struct Case {
    int pictureIndex;
    int builtIn;      // size of the main window's list
    int strip;        // pictures in the strip
    int fromBuiltIn;  // expected built-in picture, or -1
    int fromStrip;    // expected strip picture, or -1
  };
  // Indexes from 64 up try the built-in list first, at index minus 64: 70 gives built-in picture 6
  // when there are 10. With 3 built-ins, 6 is out of range and strip picture 70 is used. Below 64
  // the index goes straight to the strip, so 2 gives strip picture 2. Both -1 and 9 in a strip of
  // 5 give no picture.
  const Case cases[] = {
      {70, 10, 5, 6, -1}, {70, 3, 80, -1, 70}, {-1, 10, 80, -1, -1}, {2, 10, 5, -1, 2},
      {0, 10, 5, -1, 0},  {64, 1, 5, 0, -1},   {9, 10, 5, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pictureIndex);
    window.MakeInternalImages(c.builtIn);
    PutStrip("strip.bmp", c.strip);
    PutPicturePackage(c.pictureIndex);
    // Loading adds to the commands already held, so each case takes a new object to find its own
    // command at Items(0).
    TAllCmd commands;
    ASSERT_EQ(commands.LoadPackage(Pkg("pic.bpk")), 1);
    const QImage& glyph = commands.Items(0).Glyph;
    if (c.fromBuiltIn >= 0) {
      EXPECT_EQ(glyph.pixel(5, 5), testenv::FakeImageColor(c.fromBuiltIn));
    } else if (c.fromStrip >= 0) {
      ASSERT_EQ(glyph.size(), QSize(20, 20));
      EXPECT_EQ(glyph.pixel(5, 5), StripColor(c.fromStrip));
      EXPECT_EQ(qAlpha(glyph.pixel(0, 19)), 0);  // the transparent colour
      EXPECT_EQ(qAlpha(glyph.pixel(1, 19)), 255);
    } else {
      EXPECT_TRUE(glyph.isNull());
    }
  }
}

TEST_F(TagPicturesTest, StripNameDefaultsToThePackageName) {
  PutStrip("pic.bmp", 3);
  // Without Res the strip is looked for under the package's Name, which gives pic.bmp.
  Put("pic.bpk", "[MAINDATA]\r\nName=pic\r\nCompCount=1\r\n[Comp1]\r\nPictureIndex=1\r\n");
  ASSERT_EQ(all.LoadPackage(Pkg("pic.bpk")), 1);
  EXPECT_EQ(all.Items(0).Glyph.pixel(5, 5), StripColor(1));
}

TEST_F(TagPicturesTest, UnreadableStripFailsTheWholePackage) {
  PutPackage("a.bpk", "A", 2);
  ASSERT_EQ(all.LoadPackage(Pkg("a.bpk")), 2);
  // A strip that exists but cannot be read fails the package, while a missing strip does not. The
  // two commands loaded from a.bpk must stay.
  Put("strip.bmp", "not a picture");
  PutPicturePackage(0);
  EXPECT_EQ(all.LoadPackage(Pkg("pic.bpk")), 0);
  EXPECT_EQ(all.Count(), 2);
}

TEST_F(TagPackagesTest, SparsePackageReadsMissingCommandsWithDefaults) {
  // CompCount decides how many commands are made, not the sections present. Three of the four have
  // no section, yet each keeps its place and index.
  Put("sparse.bpk", "[MAINDATA]\r\nName=S\r\nCompCount=4\r\n[Comp3]\r\nShortName=three\r\n");
  ASSERT_EQ(all.LoadPackage(Pkg("sparse.bpk")), 4);
  EXPECT_EQ(all.Items(2).ShortName, "three");
  EXPECT_EQ(all.Items(3).ShortName, "");
  EXPECT_EQ(all.Items(3).MainGroup, 1);
  EXPECT_EQ(all.Items(3).IndexInPackage, 4);
  Put("most.bpk", "[MAINDATA]\r\nCompCount=" + std::to_string(kMaxPackageCommands) + "\r\n");
  EXPECT_EQ(all.LoadPackage(Pkg("most.bpk")), kMaxPackageCommands);
}

TEST_F(TagPackagesTest, BrokenPackagesLoadNothing) {
  Put("big.bpk", "[MAINDATA]\r\nCompCount=2000000000\r\n[Comp1]\r\n");
  EXPECT_EQ(all.LoadPackage(Pkg("big.bpk")), 0);
  // One command over the limit refuses the package as a whole instead of cutting it down; a count
  // equal to the limit still loads.
  Put("over.bpk", "[MAINDATA]\r\nCompCount=" + std::to_string(kMaxPackageCommands + 1) + "\r\n");
  EXPECT_EQ(all.LoadPackage(Pkg("over.bpk")), 0);
  EXPECT_EQ(all.LoadPackage(Pkg("missing.bpk")), 0);
  EXPECT_EQ(all.Count(), 0);
}

TEST_F(TagPackagesTest, RemovingAPackageRewritesTheList) {
  PutList(4);
  ASSERT_EQ(all.LoadPackageList(), 4);
  // Indexes start at 0 and sections at 1, so index 1 is Pack2. Passing true drops that entry: P3
  // and P4 move up to Pack2 and Pack3, and the old Pack4 section has to vanish.
  ASSERT_TRUE(all.RewritePackageList(1, true));
  EXPECT_EQ(all.PackageCount(), 3);
  EXPECT_EQ(all.GetPackageName(1), "P3");
  TMemIniFile list = ListOnDisk();
  EXPECT_EQ(list.ReadInteger("PACKS", "Count", 0), 3);
  EXPECT_EQ(list.ReadString("Pack1", "packname", ""), "P1");
  EXPECT_EQ(list.ReadString("Pack2", "packname", ""), "P3");
  EXPECT_EQ(list.ReadString("Pack2", "packinfo", ""), "info3");
  EXPECT_EQ(list.ReadString("Pack3", "packname", ""), "P4");
  EXPECT_FALSE(list.SectionExists("Pack4"));
  TAllCmd reread;
  EXPECT_EQ(reread.LoadPackageList(), 3);
  EXPECT_EQ(reread.GetPackageFile(2), Pkg("p4.bpk"));
}

TEST_F(TagPackagesTest, ExchangeAddAndInUseAreWritten) {
  PutList(2);
  ASSERT_EQ(all.LoadPackageList(), 2);
  ASSERT_TRUE(all.ExchangePackages(0, 1));
  ASSERT_TRUE(all.AddPackage({"New", "new.bmp", "i", "About new", "\\opt\\new.bpk", 4}));
  // The exchange came first, so index 0 is now P2.
  ASSERT_TRUE(all.SetPackageInUse(0, false));
  // Index 5 is out of range, which is refused without showing a message.
  EXPECT_FALSE(all.ExchangePackages(0, 5));

  TAllCmd reread;
  ASSERT_EQ(reread.LoadPackageList(), 3);
  EXPECT_EQ(reread.GetPackageName(0), "P2");
  EXPECT_FALSE(reread.IsPackageInUse(0));
  EXPECT_EQ(reread.GetPackageName(1), "P1");
  EXPECT_TRUE(reread.IsPackageInUse(1));
  EXPECT_EQ(reread.GetPackageFile(2), "\\opt\\new.bpk");
  EXPECT_EQ(reread.GetPackageInfo(2), "About new");
  // An added package starts out not in use.
  EXPECT_FALSE(reread.IsPackageInUse(2));
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

TEST_F(TagPackagesTest, WriteFailuresAreReported) {
  PutList(2);
  PutPackage("p1.bpk", "P1", 1);
  ASSERT_EQ(all.LoadPackageList(), 2);
  ASSERT_EQ(all.LoadPackage(all.GetPackageFile(0)), 1);
  // The list and the package are loaded before writes are blocked, so the failures below come from
  // writing. Each of the four calls returns false and shows one error.
  BlockWrites();

  EXPECT_FALSE(all.AddPackage({"New", "", "", "", "new.bpk", 0}));
  EXPECT_EQ(all.PackageCount(), 2);  // nothing changes
  EXPECT_FALSE(all.SetPackageInUse(0, false));
  EXPECT_FALSE(all.RewritePackageList(0, false));
  EXPECT_FALSE(TAllCmd::SaveCommand(all.GetPackageFile(0), all.Items(0)));
  EXPECT_EQ(testenv::Desktop().shown.size(), 4u);
  for (const auto& shown : testenv::Desktop().shown) EXPECT_EQ(shown.icon, desktop::Icon::Error);
}

TEST_F(TagPackagesTest, PackageHeader) {
  Put("h.bpk", "[MAINDATA]\r\nName=Forms\r\nInfo=HTML forms\r\nDescription=d\r\nCompCount=7\r\n");
  TPackData data;
  // With no Res in the file, the strip name is built from Name. CompCount is reported as written,
  // 7, although no Comp section exists.
  ASSERT_TRUE(TAllCmd::ReadPackageHeader(Pkg("h.bpk"), data));
  EXPECT_EQ(data.Name, "Forms");
  EXPECT_EQ(data.Res, files::ProgramDir() + "packages\\Forms.bmp");
  EXPECT_EQ(data.Info, "HTML forms");
  EXPECT_EQ(data.Description, "d");
  EXPECT_EQ(data.CompCount, 7);
  EXPECT_EQ(data.FileName, Pkg("h.bpk"));

  // An empty file still counts as a readable package. The same data object is filled again, so
  // values left over from h.bpk would show up here.
  Put("e.bpk", "");
  ASSERT_TRUE(TAllCmd::ReadPackageHeader(Pkg("e.bpk"), data));
  EXPECT_EQ(data.Name, "Untitled");
  EXPECT_EQ(data.Info, "Unknown");
  EXPECT_EQ(data.CompCount, 0);
}

// The packages that ship with the program.
TEST(ShippedPackages, LoadWithoutAMessageAndFillThePalette) {
  testenv::FakeMainWindow window;
  Program().MainWindow = &window;
  TAllCmd all;
  ASSERT_GT(all.LoadPackageList(), 0);
  for (int i = 0; i < all.PackageCount(); ++i) {
    ASSERT_TRUE(all.IsPackageInUse(i)) << all.GetPackageName(i);
    EXPECT_GT(all.LoadPackage(all.GetPackageFile(i)), 0) << all.GetPackageFile(i);
  }
  EXPECT_GE(all.Count(), 80);
  for (int i = 0; i < all.Count(); ++i) {
    const TMyCmd& cmd = all.Items(i);
    // Separators read no hint or script, so the checks below do not apply to them.
    if (!cmd.TrueButton) continue;
    SCOPED_TRACE(cmd.ShortName);
    EXPECT_EQ(cmd.Glyph.size(), QSize(20, 20));
    EXPECT_FALSE(cmd.LongName.empty());
    EXPECT_FALSE(cmd.Script.empty());
  }
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  Program().MainWindow = nullptr;
}

}  // namespace
