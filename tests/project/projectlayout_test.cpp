// Project files written by hand in the layout the reader and the writer share: one with compact
// dates as this program writes it, one in the old-version style with regional dates.
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "project/text/textroutines.h"
#include "tests/project/project_fixture.h"

namespace {

// A function that returns a value can't use ASSERT, so a failed read is only recorded here and the
// test goes on with whatever bytes holds.
std::string Fixture(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(testenv::Win(BP_PROJECT_FIXTURES + name), bytes)) << name;
  return bytes;
}

// Replaces the first line starting with prefix (not the first line of the text) by line.
void ReplaceLine(std::string& text, const std::string& prefix, const std::string& line) {
  // Searching with the line break in front lets prefix match only at the start of a line, not
  // inside another value.
  const size_t found = text.find("\r\n" + prefix);
  // A failed ASSERT leaves only this helper; the calling test continues with the text unchanged.
  ASSERT_NE(found, std::string::npos) << prefix;
  const size_t start = found + 2;
  // The count stops before the line break, so the old line ending stays. On a last line without a
  // line break the find gives npos, and replace then runs to the end of the text.
  text.replace(start, text.find("\r\n", start) - start, line);
}

// The two ports differ, as do the two passwords and the two user names, so a reader or writer that
// swaps such fields changes the result.
void FillFtp(TFTPInfo& ftp) {
  ftp.FTPServer = "ftp.demo.example";
  ftp.FTPDir = "/htdocs";
  ftp.FTPuser = "ivan";
  ftp.FTPpass = "secret";
  ftp.FTPaccount = "acct";
  ftp.FTPsavepass = true;
  ftp.FTPport = 2121;
  ftp.FTPbinary = true;
  ftp.FTPuseproxy = true;
  ftp.ProxyServer = "proxy.demo.example";
  ftp.SocksType = 4;
  ftp.SocksPort = 1080;
  ftp.UsePLogin = true;
  ftp.SavePPass = true;
  ftp.ProxyPass = "psecret";
  ftp.ProxyUser = "puser";
}

// folder is put straight in front of the file names, so it must end with a backslash.
void FillDecoration(TDecoration& d, const std::string& folder) {
  d.BGColor = "#FFFFF0";
  d.BGImage = folder + "bg.gif";
  d.TextStyle = "#000000";
  d.LinkStyle = "#0000CC";
  d.VLinkStyle = "#660099";
  d.ALinkStyle = "#CC0000";
  d.HLinkStyle = "#FF6600";
  d.DefLinkUnderline = true;
  d.DefHLinkRev = true;
  d.StyleFile = folder + "main.css";
  d.CSSFileID = 2;
  d.IMGFileID = 1;
  d.UseCSS = true;
  d.Keywords = "демо, сайт"_w;
  d.Description = "Пробный сайт"_w;
  d.CodePageName = "windows-1251";
  d.CodePage = 1251;
  d.ConvertOnFtp = true;
  d.AddCharset = 2;
  d.HeadIns = folder + "head.txt";
  d.BodyIns = folder + "body.txt";
  d.DefBGPosX = 10;
  d.DefBGPosY = 20;
  d.DefBGRepeat = 3;
  d.DefBgNoScroll = true;
  d.DefFontName = "Verdana";
  d.DefFontSize = 3;
  d.DefFontSzType = "pt";
  d.DefBold = 1;
}

TUnit* AddFile(TProject& p, TProjectRoot& root, const std::string& name, const std::string& folder,
               const std::string& subFolder, TDateTime created, TDateTime modified,
               TDateTime uploaded) {
  auto unit = std::make_unique<TUnit>();
  unit->Name = name;
  unit->Folder = folder;
  unit->SubFolder = subFolder;
  // The path is computed from the name, folder and subfolder, so those three must be set first.
  unit->FullPath = ComputedUnitPath(root.FullFolder, *unit);
  // The count before the unit is added is the position it will take: the first file gets 0, the
  // second 1. Adding the unit first would make the index one too high.
  unit->Index = root.NumUnits();
  unit->RootIndex = root.RootID;
  unit->DateCreated = created;
  unit->DateModified = modified;
  unit->DateUploaded = uploaded;
  // The root takes over the unit; the returned pointer lets the caller change it afterwards
  // without owning it.
  return p.AddUnit(std::move(unit), root);
}

// The model both fixture files describe: two roots (the second an empty template root), a folder
// with a subfolder, three files, one stored away from its place, Windows-1251 names.
void BuildDemo(TProject& p) {
  p.Alias = "Демо-сайт"_w;
  p.Author = "Иван Петров"_w;
  p.ProjUrl = "http://demo.example/";
  p.PathVirtual = false;
  // Must come before FillDecoration below, which builds its file paths from RootDir.
  p.SetRootDir("C:\\Sites\\Demo");
  p.ProjUrlOne = true;
  p.DateOfBegin = At(2023, 11, 5);
  p.DateOfFinish = At(2024, 3, 1);
  // A save raises this by one, so the compact fixture, which equals a saved demo, holds 5, while
  // the old-style fixture still holds 4.
  p.ProjectVersion = 4;
  p.LastFTP = At(2024, 2, 10);
  p.FrameList = {"main", "menu"};
  p.ProjLocalURL = "http://localhost/demo/";
  FillFtp(p.FTP);
  FillDecoration(p.Decoration, p.RootDir);

  auto web = std::make_unique<TProjectRoot>();
  web->RootAlias = "Сайт"_w;
  web->RootDir = "www";
  web->RootURL = "http://demo.example/";
  web->RootLocalURL = "http://localhost/demo/";
  web->RootDescr = "Основной корень"_w;
  web->Uploaded = true;
  web->FullPath = true;
  web->FTP.FTPServer = "ftp.demo.example";
  web->FTP.FTPDir = "/htdocs/www";
  web->FTP.FTPuser = "ivan";
  web->Decoration.UseCSS = true;
  web->Decoration.CodePageName = "windows-1251";
  TProjectRoot& root = *p.AddRoot(std::move(web), true);
  // FullFolder is read only after AddRoot, and it carries no trailing backslash, so one is added
  // here.
  root.Decoration.BGImage = root.FullFolder + "\\tile.png";
  root.Decoration.StyleFile = root.FullFolder + "\\site.css";
  TDir& docs = *p.AddDir(std::make_unique<TDir>(), root);
  docs.Name = "docs";
  p.AddSubDir("2024", docs, root);

  const TDateTime created = At(2024, 1, 2, 3, 4, 5);
  const TDateTime modified = At(2024, 3, 4, 5, 6, 7);
  // One second before the modified time, so dropping the seconds anywhere in a write or read would
  // make the two equal and show up in the comparison.
  const TDateTime uploaded = At(2024, 3, 4, 5, 6, 6);
  TUnit& index = *AddFile(p, root, "index.html", "", "", created, modified, uploaded);
  index.Open = true;
  index.Chmod = "644";
  AddFile(p, root, "отчёт.html"_w, "docs", "2024", created, modified, uploaded);
  TUnit& logo =
      *AddFile(p, root, "logo.gif", "docs", "", At(2023, 12, 1), At(2023, 12, 1), At(2023, 12, 1));
  logo.UnitType.TypeId = 41;
  logo.Upload = false;
  logo.Chmod = "755";
  // Set after AddFile, which would otherwise overwrite it with the computed place below the root's
  // docs folder. The stored path must win over the computed one.
  logo.FullPath = "D:\\Shared\\Logo.gif";

  auto templ = std::make_unique<TProjectRoot>();
  templ->RootAlias = "Template";
  templ->RootType = 4;
  templ->RootDir = "Template";
  templ->RootDescr = "Шаблоны"_w;
  templ->Decoration.UseCSS = false;
  templ->Decoration.CodePageName = "windows-1251";
  templ->FTP.FTPbinary = false;  // a stored ASCII choice stays
  p.AddRoot(std::move(templ), true);
  // Roots are numbered in the order they are added, so the site is 0 and the template root is 1.
  p.TemplateRootId = 1;
}

class ProjectLayoutTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    sysUser.Backups = false;
    // The program state keeps only a pointer. sysUser is a member of the fixture, so it outlives
    // the test body, and a test can still change its options before it saves.
    Program().SysUser = &sysUser;
  }

  // The demo model as a load of a file with that version and finish date leaves it.
  std::string ExpectedDump(int version, TDateTime finish) {
    TProject expected("", "", "", "", false);
    // The temporary model is the current project while it is built. The pointer goes back to the
    // fixture's project before the function returns, as expected is destroyed then.
    Program().CurrentProject = &expected;
    BuildDemo(expected);
    // Replaces the 4 and the 1 March 2024 from BuildDemo with the values that the loaded file
    // holds.
    expected.ProjectVersion = version;
    expected.DateOfFinish = finish;
    Program().CurrentProject = project.get();
    return DumpProject(expected);
  }

  TSysUser sysUser;
};

}  // namespace

TEST_F(ProjectLayoutTest, WriterProducesTheHandWrittenFile) {
  const std::string file = testenv::FreshDir("layoutwrite") + "demo.bpj";
  BuildDemo(NewProject(file));
  // An empty name saves to the file the project was created with. The whole file is compared byte
  // by byte, so order, line ends and encoding count as well as values.
  ASSERT_TRUE(project->SaveProjectFile(""));
  EXPECT_EQ(ReadBytes(file), Fixture("demo_compact.bpj"));
}

TEST_F(ProjectLayoutTest, HandWrittenFilesLoadEveryField) {
  struct Case {
    const char* fixture;
    bool compact;
    int version;
    TDateTime finish;
  };
  // The compact file is what a save leaves: version 4 + 1 = 5 and the save date 17 May 2024. The
  // old-style file keeps the model's own 4 and 1 March 2024.
  const Case cases[] = {{"demo_compact.bpj", true, 5, At(2024, 5, 17)},
                        {"demo_style4041.bpj", false, 4, At(2024, 3, 1)}};
  const std::string dir = testenv::FreshDir("layoutread");
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileBytes(dir + c.fixture, Fixture(c.fixture)));
    // Messages are cleared for each file, so the check at the end of the loop concerns this load
    // alone.
    window.messages.clear();
    ASSERT_TRUE(Load(dir + c.fixture)) << c.fixture;
    EXPECT_EQ(project->CompactDates, c.compact) << c.fixture;
    EXPECT_EQ(DumpProject(*project), ExpectedDump(c.version, c.finish)) << c.fixture;
    EXPECT_TRUE(window.messages.empty()) << c.fixture;  // no date fell back to now
  }
}

TEST_F(ProjectLayoutTest, OldStyleFileSavesBackInItsOwnForm) {
  // Must be set before the save, as it makes the writer keep the old form instead of compact
  // dates.
  sysUser.Style4041 = true;
  const std::string file = testenv::FreshDir("layoutold") + "demo.bpj";
  std::string expected = Fixture("demo_style4041.bpj");
  ASSERT_TRUE(WriteFileBytes(file, expected));
  ASSERT_TRUE(Load(file));
  ASSERT_TRUE(project->SaveProjectFile(""));

  // Only the notice lines of the header, the save counter and the save date change.
  const std::vector<std::string> header = projecttext::Header();
  ReplaceLine(expected, "Project of the web-site manager", header[3]);
  ReplaceLine(expected, "Settings, then folders", header[4]);
  // The fixture's 4 becomes 5 with one save, and the date is written in the regional form, day
  // first.
  ReplaceLine(expected, "Project_Version=", "Project_Version=5");
  ReplaceLine(expected, "Date_Of_Finish=", "Date_Of_Finish=17.05.2024");
  EXPECT_EQ(ReadBytes(file), expected);
}

TEST_F(ProjectLayoutTest, DefaultRootKeyIsFoundWhateverItsCase) {
  const std::string file = testenv::FreshDir("layoutdefroot") + "demo.bpj";
  std::string text = Fixture("demo_compact.bpj");
  // The demo has two roots, so 1 names an existing one. ReplaceLine minds letter case, so the key
  // is spelled just as in the fixture.
  ReplaceLine(text, "Def_Root=", "Def_Root=1");
  ASSERT_TRUE(WriteFileBytes(file, text));
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(project->DefRoot, 1);
}

TEST_F(ProjectLayoutTest, SaveOverAnOlderFileWritesEveryLineWithCrLf) {
  // A project without roots is saved over its old file key by key; its header stays.
  const std::string file = testenv::FreshDir("layoutlf") + "plain.bpj";
  std::string expected = projecttext::File(ExtractFilePath(file), {});
  // The file on disk has bare line feeds while expected keeps CR LF, so the final comparison holds
  // only if the save rewrites the end of each line, the header's included.
  ASSERT_TRUE(WriteFileBytes(file, ReplaceText(expected, "\r\n", "\n", true)));
  ASSERT_TRUE(Load(file));
  ASSERT_TRUE(project->SaveProjectFile(""));
  ReplaceLine(expected, "Project_Version=", "Project_Version=8");
  ReplaceLine(expected, "Date_Of_Finish=", "Date_Of_Finish=20240517");
  EXPECT_EQ(ReadBytes(file), expected);
}

TEST_F(ProjectLayoutTest, MissingDataBlockHidesNoLaterBlock) {
  projecttext::Root web{"Web", 0, "www"};
  web.numUnits = 1;
  web.unitData = projecttext::Unit({"a.html", "", ""});
  projecttext::Root templ{"Template", 4, "Template", false};
  templ.numUnits = 1;
  templ.unitData = projecttext::Unit({"head.txt", "", "", 0, 1, 10});
  const std::string file = testenv::FreshDir("layoutmissing") + "m.bpj";
  std::string text = projecttext::File(ExtractFilePath(file), {web, templ});
  const size_t first = text.find("[RootDirData0]");
  // Cuts everything from the first root's data block up to the second's. Both roots still announce
  // one file each, but only the second has its data.
  text.erase(first, text.find("[RootDirData1]") - first);
  ASSERT_TRUE(WriteFileBytes(file, text));

  ASSERT_TRUE(Load(file));
  // The first root must stay empty and not take head.txt from the next block.
  EXPECT_EQ(project->Roots[0]->NumUnits(), 0);
  ASSERT_EQ(project->Roots[1]->NumUnits(), 1);
  EXPECT_EQ(project->Roots[1]->Units[0]->Name, "head.txt");
  // The load says that a part is missing.
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  // Two files were announced and one was loaded, hence 1 of 2.
  EXPECT_NE(testenv::Desktop().shown[0].text.find("файлов: 1 из 2"_w), std::string::npos);
}
