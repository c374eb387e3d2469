/*
 * Tests loading and saving of project files. Most tests build a file's text with the projecttext
 * helpers, write it into a fresh folder, load it, and check the model, the recorded tree and the
 * messages; many then save and compare the bytes or load once more. The fake window, the fake
 * desktop with its queued answers, and the fixed clock stand in for the user and the time, so
 * dates and questions can be checked exactly. Load replaces the project with a new one, so
 * anything needed from the old one must be copied before the next Load.
 */
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/model/myinifile.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "project/text/textroutines.h"
#include "tests/project/project_fixture.h"

using namespace projecttext;
using testenv::FakeNode;

namespace {

// Two roots, a folder with two subfolders (one with a Cyrillic name), a few files, one of them
// stored at a path other than its place in the project.
std::string FixtureText(const std::string& dir, int version, const std::string& finish) {
  Root web{"Веб"_w, 0, "www"};
  web.numDirs = 2;
  // Each folder is its name, the number of its subfolders, and then their names: "images" has 0,
  // "docs" has 2. numDirs counts only the upper level, so it is 2 and not 4.
  web.dirData = {"images", "0", "docs", "2", "2024", "архив"_w};
  web.numUnits = 4;
  // A record gives name, folder, subfolder, index, root index, type and a last line, which is the
  // mode alone ("644") or the mode, a tab and a path.
  web.unitData = Units({{"index.html", "", "", 0, 0, 0, ""},
                        {"logo.gif", "images", "", 1, 0, 41, "644"},
                        {"отчёт.html"_w, "docs", "2024", 2, 0, 0, ""},
                        {"old.html", "docs", "архив"_w, 3, 0, 0, "755\t" + dir + "old\\Old.html"}});
  Root templ{"Template", 4, "Template", false};
  templ.numUnits = 1;
  templ.unitData = Units({{"head.txt", "", "", 0, 1, 10, "", false, false}});
  // Version and finish date are parameters because a save changes them: the same text with other
  // values is what the saved file must equal.
  return File(dir, {web, templ}, version, finish);
}

// Everything a load puts into the model, one field after the other.
std::string ModelText(const TProject& p) {
  // ProjectVersion and DateOfFinish are left out, as a save changes both; so texts taken before
  // and after a save can be compared.
  std::string s = p.Alias + "|" + p.Author + "|" + p.RootDir + "|" + p.ProjUrl + "|" +
                  JoinList(p.FrameList, ";") + "|" + p.ProjLocalURL + "|" + p.FTP.FTPServer + "|" +
                  p.Decoration.StyleFile + "|" + p.Decoration.BGImage + "|" +
                  std::to_string(p.DateOfBegin) + "|" + std::to_string(p.LastFTP) + "|" +
                  std::to_string(p.TemplateRootId) + "\n";
  for (const auto& root : p.Roots) {
    s += root->RootAlias + "|" + std::to_string(root->RootID) + "|" + root->FullFolder + "|" +
         root->RootDescr + "|" + std::to_string(root->Uploaded) + "\n";
    for (const auto& dir : root->Dirs)
      s += " " + dir->Name + ":" + JoinList(dir->SubDirs, ",") + "\n";
    for (const auto& u : root->Units)
      s += "  " + u->Name + "|" + u->Folder + "|" + u->SubFolder + "|" + u->FullPath + "|" +
           u->Chmod + "|" + std::to_string(u->Index) + "|" + std::to_string(u->RootIndex) + "|" +
           std::to_string(u->UnitType.TypeId) + "|" + std::to_string(u->Upload) + "|" +
           std::to_string(u->DateCreated) + "|" + std::to_string(u->DateUploaded) + "\n";
  }
  return s;
}

// Gives the first node with this text, or null when there is none, so the names in a test's tree
// have to differ. The tree keeps ownership of the node.
const FakeNode* Node(const testenv::FakeMainWindow& w, const std::string& text) {
  for (const auto& node : w.tree.Nodes())
    if (node->text == text) return node.get();
  return nullptr;
}

bool HasMessage(const testenv::FakeMainWindow& w, const std::string& part) {
  // One message that contains the part is enough; a test that loads several files clears the
  // messages in between.
  for (const auto& line : w.messages)
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST_F(ProjectTest, FixtureLoadsFillsTreeAndSavesByteIdentical) {
  const std::string dir = testenv::FreshDir("fixture");
  const std::string file = dir + "site.bpj";
  ASSERT_TRUE(WriteFileBytes(file, FixtureText(dir, 7, "20240301")));

  ASSERT_TRUE(Load(file));
  TProject& p = *project;
  EXPECT_FALSE(p.Modified);
  EXPECT_EQ(p.NumRoots(), 2);
  EXPECT_EQ(p.RootDir, dir);
  EXPECT_EQ(p.FrameList, (std::vector<std::string>{"main", "left"}));
  EXPECT_EQ(p.Decoration.StyleFile, dir + "site.css");
  TProjectRoot& web = *p.Roots[0];
  EXPECT_EQ(web.FullFolder, dir + "www");
  // Built from the root's folder, the unit's folder and subfolder, and its name: www, docs, 2024,
  // then the file.
  EXPECT_EQ(web.Units[2]->FullPath, dir + "www\\docs\\2024\\" + "отчёт.html"_w);
  // Here the path stored after the tab wins over the unit's place, which would give
  // www\docs\архив\old.html.
  EXPECT_EQ(web.Units[3]->FullPath, dir + "old\\Old.html");
  EXPECT_EQ(web.Units[3]->Chmod, "755");
  EXPECT_FALSE(p.Roots[1]->Units[0]->Upload);

  // The recorded tree: root nodes, folders, subfolders and files under their places.
  const FakeNode* webNode = Node(window, "Веб"_w);
  ASSERT_NE(webNode, nullptr);
  // The node carries the address of the model's own root, not of a copy.
  EXPECT_EQ(webNode->object, &web);
  EXPECT_EQ(webNode->imageIndex, 2);
  const FakeNode* docs = Node(window, "docs");
  const FakeNode* archive = Node(window, "архив"_w);
  ASSERT_TRUE(docs && archive);
  EXPECT_EQ(docs->parent, webNode);
  EXPECT_EQ(archive->parent, docs);
  EXPECT_EQ(archive->kind, FakeNode::Kind::SubDir);
  EXPECT_EQ(docs->imageIndex, 2);
  EXPECT_EQ(archive->imageIndex, 1);
  EXPECT_EQ(Node(window, "index.html")->parent, webNode);
  EXPECT_EQ(Node(window, "logo.gif")->parent, Node(window, "images"));
  EXPECT_EQ(Node(window, "logo.gif")->imageIndex, 44);
  EXPECT_EQ(Node(window, "отчёт.html"_w)->parent, Node(window, "2024"));
  // In the tree the file still stands under its place in the project, although its path leads
  // elsewhere.
  EXPECT_EQ(Node(window, "old.html")->parent, archive);
  EXPECT_EQ(Node(window, "head.txt")->parent, Node(window, "Template"));
  // Two roots, two folders, two subfolders and five files make 11.
  EXPECT_EQ(window.tree.Nodes().size(), 11u);

  ASSERT_TRUE(p.SaveProjectFile(""));
  // The empty name saves to the file the project was loaded from. The version went from 7 to 8 and
  // the finish date became the clock's day, 17 May 2024; the rest must match byte for byte.
  EXPECT_EQ(ReadBytes(file), FixtureText(dir, 8, "20240517"));
  EXPECT_TRUE(HasMessage(window, "Проект сохранён."_w));
  EXPECT_FALSE(p.Modified);

  // Taken as text before Load destroys the project that p refers to.
  const std::string saved = ModelText(p);
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(ModelText(*project), saved);
}

TEST_F(ProjectTest, WindowsMadeProjectFindsItsFiles) {
  // Made on Windows: a drive-letter folder, "\" paths, names in another letter case than on disk.
  const std::string home = files::HomeDir();
  // The files lie in lower case under the home folder, while the records below spell them as
  // Index.HTML or C:\WinSite\Extra\Page.HTM.
  for (const char* path :
       {"winsite\\www\\index.html", "winsite\\www\\images\\logo.gif", "winsite\\extra\\page.htm"}) {
    ForceDirectories(ExtractFilePath(home + path));
    ASSERT_TRUE(WriteFileBytes(home + path, "x"));
  }
  Root web{"WWW", 0, "WWW"};
  web.numDirs = 1;
  web.dirData = {"Images", "0"};
  web.numUnits = 3;
  web.unitData = Units({{"Index.HTML", "", "", 0, 0, 0, "", true},
                        {"LOGO.GIF", "Images", "", 1, 0, 41, ""},
                        {"Page.HTM", "", "", 2, 0, 0, "\tC:\\WinSite\\Extra\\Page.HTM"}});
  const std::string file = testenv::FreshDir("windows") + "site.bpj";
  ASSERT_TRUE(WriteFileBytes(file, File("C:\\WinSite\\", {web}, 7, "20240301", "", false)));

  ASSERT_TRUE(Load(file));
  for (const auto& unit : project->Roots[0]->Units)
    EXPECT_TRUE(FileExists(unit->FullPath)) << unit->Name;
  // Only the first record is marked open, so one file is opened, under the spelling of the project
  // and not that of the disk.
  ASSERT_EQ(window.openFileCalls.size(), 1u);
  EXPECT_EQ(window.openFileCalls[0].fileName, "C:\\WinSite\\WWW\\Index.HTML");
  // The stored names find their files exactly; another letter case names no file of the project.
  EXPECT_NE(project->FindUnitByPath(0, "C:\\WinSite\\WWW\\Images\\LOGO.GIF"), nullptr);
  EXPECT_EQ(project->FindUnitByPath(0, "c:\\winsite\\www\\images\\logo.gif"), nullptr);
}

TEST_F(ProjectTest, FailedWriteLeavesTheOldFile) {
  TSysUser sysUser;
  // Backups are off, so the folder must hold just the project file at the end.
  sysUser.Backups = false;
  Program().SysUser = &sysUser;
  const std::string dir = testenv::FreshDir("failedwrite");
  const std::string file = dir + "site.bpj";
  const std::string old = FixtureText(dir, 7, "20240301");
  ASSERT_TRUE(WriteFileBytes(file, old));
  ASSERT_TRUE(Load(file));
  // Raised by hand, as a fresh load leaves it false; the check below then shows that a failed save
  // does not lower it.
  project->Modified = true;

  // The file system refuses to grow any file past 100 bytes, as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGXFSZ would end the process by default; with the signal ignored, a write beyond the limit
  // fails with EFBIG instead. The old limit is kept for the way back.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
  // again afterwards.
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  // The result is kept and checked only after the limit is restored: an assertion here could leave
  // the test with the limit still in force, and it would hold for the files of later tests too.
  const bool ok = project->SaveProjectFile("");
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(ListDirectory(dir).size(), 1u);  // no temporary file left behind
  // The version in memory must not run ahead of the file, so the attempt leaves it at 7.
  EXPECT_EQ(project->ProjectVersion, 7);
  EXPECT_TRUE(project->Modified);
  // The caller says why, with the file's name.
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  EXPECT_EQ(files::LastWriteError(), EFBIG);
}

// The loader asks when the generator's name or the version is not one it takes as its own, and
// then the answer decides. The first two cases hold a No that is never asked for, so their success
// cannot come from the answer. Versions 3 and 5 both ask, so the check is for 4 exactly and not
// for a minimum.
TEST_F(ProjectTest, LoaderQuestionsOnGeneratorAndVersion) {
  struct Case {
    std::string generator;
    int version;
    int answer;
    bool asked;
    bool loaded;
  };
  const Case cases[] = {
      {"QVN Quorvane", 4, desktop::mrNo, false, true},
      {"Loomery", 4, desktop::mrNo, false, true},
      {"Quorvane", 4, desktop::mrNo, true, false},
      {"Quorvane", 4, desktop::mrYes, true, true},
      {"Other", 4, desktop::mrNo, true, false},
      {"Quorvane Loomery", 3, desktop::mrNo, true, false},
      {"Quorvane Loomery", 5, desktop::mrYes, true, true},
  };
  const std::string dir = testenv::FreshDir("questions");
  for (const Case& c : cases) {
    std::vector<std::string> lines = Header();
    for (const std::string& line : MainInfo(c.generator, c.version, 3, 1, "20240301"))
      lines.push_back(line);
    lines.insert(lines.end(), {"[ProjMainInfo]", "Project_Alias=A", "Num_Roots=0", "[OverPart]",
                               "foo=Quorvane"});
    ASSERT_TRUE(WriteFileBytes(dir + "q.bpj", Lines(lines)));
    // The desktop is shared by the cases, so it is cleared for each one; the count of questions
    // below is then this case's alone.
    testenv::Desktop().Clear();
    testenv::Desktop().answers.push_back(c.answer);
    EXPECT_EQ(Load(dir + "q.bpj"), c.loaded) << c.generator << " " << c.version;
    EXPECT_EQ(testenv::Desktop().shown.size(), c.asked ? 1u : 0u) << c.generator;
  }
}

TEST_F(ProjectTest, OldFormatDeclinedLeavesTheFileUntouched) {
  const std::string file = testenv::FreshDir("oldformat") + "old.bpj";
  const std::string old = "@BPJ\r\n[Project Files Write As]=1251\r\n";
  ASSERT_TRUE(WriteFileBytes(file, old));
  testenv::Desktop().answers.push_back(desktop::mrNo);
  EXPECT_FALSE(Load(file));
  EXPECT_EQ(ReadBytes(file), old);
  // Nothing may reach the tree either when the user declines.
  EXPECT_TRUE(window.tree.Nodes().empty());
}

TEST_F(ProjectTest, MirrorRootNodeAndDamagedRootCount) {
  const std::string dir = testenv::FreshDir("rootcount");
  std::string text = File(dir, {Root{"Web", 0, "www"}});
  text.replace(text.find("IsMirror=0"), 10, "IsMirror=1");
  ASSERT_TRUE(WriteFileBytes(dir + "m.bpj", text));
  ASSERT_TRUE(Load(dir + "m.bpj"));
  // The plain root in the fixture test has image 2; only the mirror flag was changed here.
  EXPECT_EQ(Node(window, "Web")->imageIndex, 21);

  // A count far beyond the sections of the file makes no more roots than there are sections.
  text.replace(text.find("Num_Roots=1"), 11, "Num_Roots=2000000000");
  ASSERT_TRUE(WriteFileBytes(dir + "m.bpj", text));
  ASSERT_TRUE(Load(dir + "m.bpj"));
  EXPECT_LE(project->NumRoots(), 8);
  EXPECT_EQ(project->Roots[0]->RootAlias, "Web");
}

TEST_F(ProjectTest, ProjectWithoutRoots) {
  const std::string dir = testenv::FreshDir("noroots");
  ASSERT_TRUE(WriteFileBytes(dir + "empty.bpj", File(dir, {})));
  ASSERT_TRUE(Load(dir + "empty.bpj"));
  EXPECT_TRUE(window.tree.Nodes().empty());
  ASSERT_TRUE(project->SaveProjectFile(""));
  const std::string text = ReadBytes(dir + "empty.bpj");
  // With no roots there are no data blocks, and [OverPart] must still be the last thing in the
  // file.
  EXPECT_TRUE(text.ends_with("[OverPart]\r\nfoo=Quorvane\r\n"));
}

TEST_F(ProjectTest, StoredPathsIndexesAndDates) {
  const std::string dir = testenv::FreshDir("records");
  Root web{"Web", 0, "www"};
  web.numUnits = 3;
  // The stored numbers 5 and 9, or 7 and 3, do not fit the positions, and the third record's
  // creation date has month 13 and day 45.
  web.unitData = Units({
      {"a.html", "", "", 5, 9, 0, "\t" + dir + "WWW\\A.HTML"},  // differs in letter case only
      {"b.html", "", "", 7, 3, 0, "600\t" + dir + "elsewhere\\b.html"},
      {"c.html", "", "", 0, 0, 0, "", false, true, "20241345000000"},  // month 13
  });
  const std::string stored = File(dir, {web});
  ASSERT_TRUE(WriteFileBytes(dir + "r.bpj", stored));
  ASSERT_TRUE(Load(dir + "r.bpj"));
  const TProjectRoot& root = *project->Roots[0];
  EXPECT_EQ(root.Units[1]->Index, 1);  // stored index and root index are not trusted
  EXPECT_EQ(root.Units[1]->RootIndex, 0);
  // An unreadable date becomes the present moment. The test clock stands still, so the comparison
  // can be exact.
  EXPECT_EQ(root.Units[2]->DateCreated, Now());
  // Each of the three dates is reported with the number of its line.
  const auto before = stored.begin() + std::ptrdiff_t(stored.find("20241345000000"));
  // Lines count from 1, so the number is one more than the line ends before the first bad date.
  // The record's three dates stand on lines that follow each other.
  const int line = 1 + int(std::count(stored.begin(), before, '\n'));
  std::vector<int> reported;
  for (const auto& message : window.messages)
    if (message.text.find("20241345000000") != std::string::npos && message.place)
      reported.push_back(message.place->Line);
  EXPECT_EQ(reported, (std::vector<int>{line, line + 1, line + 2}));

  ASSERT_TRUE(project->SaveProjectFile(""));
  const std::string text = ReadBytes(dir + "r.bpj");
  // The path of a.html differs from its place in letter case only, so it is not stored and the
  // last line of its record stays empty. The next check shows b.html, which truly lies elsewhere,
  // keeping its mode, tab and path.
  EXPECT_NE(text.find("\r\n0\r\n\r\nb.html"), std::string::npos);  // a.html: no tab
  EXPECT_NE(text.find("\r\n600\t" + dir + "elsewhere\\b.html\r\n"), std::string::npos);
}

TEST_F(ProjectTest, UnreadableSettingsDateIsReported) {
  struct Case {
    int subVersion;
    std::string finish;
    TDateTime expected;
    bool reported;
  };
  // Subversion 1 has dates as day.month.year and 3 as yyyymmdd. The two failures end differently:
  // 31 February leaves 0, while month 13 in the compact form gives today.
  const Case cases[] = {{1, "31.02.2024", 0, true},  // the default stays
                        {3, "20241301", Today(), true},
                        {1, "01.03.2024", EncodeDate(2024, 3, 1), false}};
  const std::string dir = testenv::FreshDir("inidates");
  for (const Case& c : cases) {
    std::vector<std::string> lines = Header();
    for (const std::string& line : MainInfo("Quorvane Loomery", 4, c.subVersion, 1, c.finish))
      lines.push_back(line);
    lines.insert(lines.end(), {"[ProjMainInfo]", "Num_Roots=0", "[OverPart]", "foo=Quorvane"});
    ASSERT_TRUE(WriteFileBytes(dir + "d.bpj", Lines(lines)));
    window.messages.clear();
    ASSERT_TRUE(Load(dir + "d.bpj")) << c.finish;
    EXPECT_EQ(project->DateOfFinish, c.expected) << c.finish;
    // The message must quote the whole line with its key, and a good date must give no such
    // message.
    EXPECT_EQ(HasMessage(window, "Date_Of_Finish=" + c.finish), c.reported) << c.finish;
  }
}

TEST_F(ProjectTest, TruncatedFileLoadsWhatItHoldsAndSaysSo) {
  const std::string dir = testenv::FreshDir("truncated");
  Root web{"Web", 0, "www"};
  web.numUnits = 3;
  web.unitData = Units({{"a.html", "", "", 0, 0, 0, ""}});
  // A record takes twelve lines, so five lines of "x" cannot make a second one. The count still
  // says 3, which gives the "1 of 3" in the message.
  web.unitData.resize(web.unitData.size() + 5, "x");  // a broken second record
  ASSERT_TRUE(WriteFileBytes(dir + "t.bpj", File(dir, {web})));
  const std::string damaged = ReadBytes(dir + "t.bpj");
  ASSERT_TRUE(Load(dir + "t.bpj"));
  EXPECT_EQ(project->Roots[0]->NumUnits(), 1);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_NE(testenv::Desktop().shown[0].text.find("файлов: 1 из 3"_w), std::string::npos);

  // The first save over it asks; a No writes nothing.
  testenv::Desktop().Clear();
  // After a No the project stays as it was and the next save asks again, which is why a second
  // answer is given below.
  testenv::Desktop().answers = {desktop::mrNo};
  EXPECT_FALSE(project->SaveProjectFile(""));
  EXPECT_EQ(ReadBytes(dir + "t.bpj"), damaged);
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
  // A Yes keeps the damaged original under a name of its own, which later saves and their
  // backups never replace; only the first save asks.
  testenv::Desktop().answers = {desktop::mrYes};
  ASSERT_TRUE(project->SaveProjectFile(""));
  EXPECT_EQ(ReadBytes(dir + "t.bpj.damaged"), damaged);
  ASSERT_TRUE(project->SaveProjectFile(""));
  // The No and the Yes make two questions; the third save adds none.
  EXPECT_EQ(testenv::Desktop().shown.size(), 2u);
  EXPECT_EQ(ReadBytes(dir + "t.bpj.damaged"), damaged);
  // Neither save after the Yes leaves a Backup_of_ file; the earlier state is in the .damaged
  // copy.
  EXPECT_FALSE(FileExists(dir + "Backup_of_t.bpj"));

  // Damaged once more: the earlier copy stays, the new one gets the next free name.
  ASSERT_TRUE(WriteFileBytes(dir + "t.bpj", damaged + "x"));
  ASSERT_TRUE(Load(dir + "t.bpj"));
  testenv::Desktop().answers = {desktop::mrYes};
  ASSERT_TRUE(project->SaveProjectFile(""));
  EXPECT_EQ(ReadBytes(dir + "t.bpj.damaged"), damaged);
  EXPECT_EQ(ReadBytes(dir + "t.bpj.damaged2"), damaged + "x");
}

TEST_F(ProjectTest, RootCountStopsAtTheLastRootSection) {
  const std::string dir = testenv::FreshDir("rootcount");
  std::string text = File(dir, {Root{"Web", 0, "www"}, Root{"Pics", 3, "img"}});
  text.replace(text.find("Num_Roots=2"), 11, "Num_Roots=1000000");
  // Replacing a length of 0 inserts the text. [ProjRootX] begins like a root's section but has no
  // number, and the junk sections stand around it; none of them may count as a root, so 2 remain
  // of the 1000000 claimed.
  text.replace(text.find("[OverPart]"), 0, "[Junk1]\r\na=1\r\n[ProjRootX]\r\n[Junk2]\r\n");
  ASSERT_TRUE(WriteFileBytes(dir + "n.bpj", text));
  ASSERT_TRUE(Load(dir + "n.bpj"));
  ASSERT_EQ(project->NumRoots(), 2);
  EXPECT_EQ(project->Roots[1]->RootAlias, "Pics");
}

TEST_F(ProjectTest, TextValuesKeepTheirQuotesAndBlanks) {
  const std::string dir = testenv::FreshDir("quotes");
  TProject& p = NewProject(dir + "q.bpj");
  p.SetRootDir(dir);
  // Inner quotes with a comma, blanks at both ends, quotes around the whole, a plain word and an
  // empty text: reading a value with its ends trimmed or its quotes taken off would spoil at least
  // one.
  const std::vector<std::string> texts = {"'a', 'b'", "  Demo ", "\"quoted\"", "plain", ""};
  p.Alias = texts[1];
  p.Decoration.Keywords = texts[0];
  p.Decoration.Description = texts[2];
  p.FTP.FTPDir = texts[3];
  auto root = std::make_unique<TProjectRoot>();
  root->RootDescr = texts[1];
  root->RootURL = texts[4];
  p.AddRoot(std::move(root), true);
  ASSERT_TRUE(p.SaveProjectFile(""));
  ASSERT_TRUE(Load(dir + "q.bpj"));
  EXPECT_EQ(project->Alias, texts[1]);
  EXPECT_EQ(project->Decoration.Keywords, texts[0]);
  EXPECT_EQ(project->Decoration.Description, texts[2]);
  EXPECT_EQ(project->FTP.FTPDir, texts[3]);
  EXPECT_EQ(project->Roots[0]->RootDescr, texts[1]);
  EXPECT_EQ(project->Roots[0]->RootURL, texts[4]);
  // A value that would survive reading as it stands is written without added quotes.
  EXPECT_NE(ReadBytes(dir + "q.bpj").find("\r\nFTPDir=plain\r\n"), std::string::npos);
}

TEST_F(ProjectTest, NewProjectsAndRootsUploadInBinaryMode) {
  TProject& p = NewProject();
  EXPECT_TRUE(p.FTP.FTPbinary);
  EXPECT_TRUE(TProjectRoot().FTP.FTPbinary);
}

TEST_F(ProjectTest, FileLimitStopsTheLoadAndSaysSo) {
  const std::string dir = testenv::FreshDir("limit");
  // Tests both sides of the limit: the full number still loads, and one file more makes the whole
  // load fail with one message.
  for (const int count : {kMaxProjectUnits, kMaxProjectUnits + 1}) {
    Root web{"Web", 0, "www"};
    web.numUnits = count;
    for (int i = 0; i < count; ++i)
      for (const std::string& line : Unit({"f" + std::to_string(i) + ".html", "", "", i}))
        web.unitData.push_back(line);
    ASSERT_TRUE(WriteFileBytes(dir + "l.bpj", File(dir, {web})));
    testenv::Desktop().Clear();
    EXPECT_EQ(Load(dir + "l.bpj"), count == kMaxProjectUnits);
    if (count > kMaxProjectUnits) {
      ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
      EXPECT_EQ(testenv::Desktop().shown[0].text, "Невозможно создать более 5000 файлов."_w);
    }
  }
}

TEST_F(ProjectTest, LongValuesAndPasswords) {
  const std::string dir = testenv::FreshDir("values");
  TProject& p = NewProject(dir + "v.bpj");
  p.SetRootDir(dir);
  // The names take 3090 characters and the 399 separators bring the line to 3489.
  for (int i = 0; i < 400; ++i) p.FrameList.push_back("frame" + std::to_string(i));
  p.FTP.FTPpass = "secret";
  p.FTP.ProxyPass = "proxysecret";
  auto root = std::make_unique<TProjectRoot>();
  root->FTP.FTPpass = "kept";
  root->FTP.FTPsavepass = true;
  p.AddRoot(std::move(root), true);
  ASSERT_TRUE(p.SaveProjectFile(""));
  const std::string text = ReadBytes(dir + "v.bpj");
  // The section's name is part of the search, so the empty password is surely the project's and
  // not the root's. FTPsavepass is off there; the root has it on and keeps "kept".
  EXPECT_NE(text.find("[ProjMainFTP]\r\nFTPServer=\r\nFTPDir=\r\nFTPuser=\r\nFTPpass=\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("proxysecret"), std::string::npos);
  EXPECT_NE(text.find("FTPpass=kept"), std::string::npos);

  // A copy, because Load puts a new project in place of the one p refers to.
  const std::vector<std::string> frames = p.FrameList;
  ASSERT_TRUE(Load(dir + "v.bpj"));
  EXPECT_EQ(project->FrameList, frames);  // far beyond 2047 characters
  EXPECT_EQ(project->Roots[0]->FTP.FTPpass, "kept");

  // Older files hold passwords whatever the flag says; they still load.
  std::string old = File(dir, {});
  // Replaces the first FTPpass= in the text, which is the project's own, while its save flag stays
  // off.
  old.replace(old.find("FTPpass="), 8, "FTPpass=oldsecret");
  ASSERT_TRUE(WriteFileBytes(dir + "old.bpj", old));
  ASSERT_TRUE(Load(dir + "old.bpj"));
  EXPECT_EQ(project->FTP.FTPpass, "oldsecret");
}

TEST_F(ProjectTest, OldVersionStyleWritesRegionalDates) {
  TSysUser sysUser;
  sysUser.Style4041 = true;
  Program().SysUser = &sysUser;
  const std::string dir = testenv::FreshDir("style4041");
  ASSERT_TRUE(WriteFileBytes(dir + "s.bpj", FixtureText(dir, 7, "20240301")));
  ASSERT_TRUE(Load(dir + "s.bpj"));
  const std::string before = ModelText(*project);
  ASSERT_TRUE(project->SaveProjectFile(""));
  const std::string text = ReadBytes(dir + "s.bpj");
  // In this style the file is marked as subversion 1, so that a load knows the day.month.year
  // form; the creation date 20240102030405 becomes 02.01.2024 3:04:05, its hour without a leading
  // zero.
  EXPECT_NE(text.find("Generator_SubVersion=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("Date_Of_Finish=17.05.2024\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n02.01.2024 3:04:05\r\n"), std::string::npos);
  ASSERT_TRUE(Load(dir + "s.bpj"));
  EXPECT_FALSE(project->CompactDates);
  // The other form of the dates must not change their values: the text taken before the save has
  // to come back.
  EXPECT_EQ(ModelText(*project), before);
}

TEST_F(ProjectTest, BackupHoldsTheStateBeforeTheLatestSave) {
  const std::string dir = testenv::FreshDir("backup");
  ASSERT_TRUE(WriteFileBytes(dir + "b.bpj", FixtureText(dir, 7, "20240301")));
  ASSERT_TRUE(Load(dir + "b.bpj"));
  ASSERT_TRUE(project->SaveProjectFile(""));
  const std::string afterFirst = ReadBytes(dir + "b.bpj");
  ASSERT_TRUE(project->SaveProjectFile(""));
  // The first save backed up the file as loaded, and the second replaced that backup with the
  // first save's result. No settings object is set in this test, so backups are made without one.
  EXPECT_EQ(ReadBytes(dir + "Backup_of_b.bpj"), afterFirst);
  EXPECT_EQ(ListDirectory(dir).size(), 2u);
}

TEST_F(ProjectTest, OpenFilesGetTheirPages) {
  const std::string dir = testenv::FreshDir("openfiles");
  Root web{"Web", 0, "www"};
  web.numUnits = 3;
  web.unitData = Units({{"shown.html", "", "", 0, 0, 0, "", true},
                        {"new.html", "", "", 1, 0, 0, "", true},
                        {"closed.html", "", "", 2, 0, 0, ""}});
  ASSERT_TRUE(WriteFileBytes(dir + "o.bpj", File(dir, {web})));
  // A page for the first file is already open under another letter case. The load must recognise
  // it and give it the unit's indexes instead of opening the file a second time.
  testenv::FakePage& page = window.AddPage(dir + "WWW\\SHOWN.HTML");
  // Makes the window refuse to open new.html, so its Open flag has to be lowered after the one
  // attempt.
  window.openResult = false;
  ASSERT_TRUE(Load(dir + "o.bpj"));
  EXPECT_EQ(page.unitIndex, 0);
  EXPECT_EQ(page.rootIndex, 0);
  ASSERT_EQ(window.openFileCalls.size(), 1u);
  EXPECT_EQ(window.openFileCalls[0].fileName, dir + "www\\new.html");
  EXPECT_TRUE(project->Roots[0]->Units[0]->Open);
  EXPECT_FALSE(project->Roots[0]->Units[1]->Open);  // the page could not be opened
}
