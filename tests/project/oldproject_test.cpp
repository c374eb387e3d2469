/*
 * Builds project files of the old format line by line, puts pages and pictures beside them, and
 * checks what reading and converting make of them. The fixture tests usually call WriteOldProject,
 * then Load, which asks, converts and loads, and then look at the project, the bytes on disk and
 * the messages shown. The reader tests need no files: they hand text or single values to the
 * reader's functions. WriteOldProject has to run before any comparison with oldText, and tests
 * that go through a table of cases call Restart first in each round.
 */
#include <algorithm>

#include <unistd.h>

#include <QFileInfo>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/oldproject_convert.h"
#include "project/model/oldproject_reader.h"
#include "project/text/codepage.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"
#include "tests/project/project_fixture.h"

namespace {

// The length is given because the picture holds zero bytes, at which a plain C string would end.
// It also holds bytes above 0x7F, which a code page conversion would change, so equal bytes show
// that the picture was left alone.
const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xF0\xD2\xC9\xD7\xC5\xD4\x00\x00\x00,"
    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
    38);

// The negative number asks for the direction from Windows-1251 into the code page. Page(cpKoi8R)
// is thus the page before a conversion and Page(cpWin) the same page after it.
std::string Page(int codePage) {
  // A page file of an old project holds bytes of its code page.
  return "<p>" + ConvertCodePage(wintext::ToCp1251("Привет").TakeBytes(), -codePage) + "</p>\r\n";
}

// An old project: folders with subfolders and an extra folder, a frame set, both insert
// blocks, FTP data and five files, two of them GIF pictures (one without a type word, which
// counts as html).
std::vector<std::string> OldProjectLines(int codePage, const std::string& projectDir,
                                         bool pathVirtual) {
  std::vector<std::string> lines = {"@BPJ",
                                    "Brindlepress project",
                                    "[Project Files Write As]=" + std::to_string(codePage),
                                    "ProjectDir=" + projectDir,
                                    "ExtraDir=extra",
                                    "Flag=FALSE",
                                    "BGColor=#FFFFFF",
                                    "BGImage=back.gif",
                                    "Text=#000000",
                                    "Link=#0000FF",
                                    "VLink=#800080",
                                    "ALink=#FF0000"};
  for (int i = 10; i <= 22; ++i)
    lines.push_back(i == 13   ? "FrameSet=TRUE"
                    : i == 17 ? std::string("PathVirtual=") + (pathVirtual ? "TRUE" : "FALSE")
                              : "Setting" + std::to_string(i) + "=");
  const std::vector<std::string> rest = {"line 23",
                                         "[Project Options]=1",
                                         "[Project Publish]=0",
                                         "[PROJECT FOLDERS/]",
                                         "docs",
                                         "2",
                                         "a",
                                         "b\\c",
                                         "images",
                                         "0",
                                         "[/PROJECT FOLDERS]",
                                         "[EXTRA INFORMATION/]",
                                         "Begin=15.01.2003",
                                         "Finish=01.01.2080 13:14:15",
                                         "Version=12",
                                         "[GLOBAL FRAMESET/]",
                                         "2",
                                         "main",
                                         "left",
                                         "[HEAD AUTOINSERT/]",
                                         "<meta name=\"author\" content=\"Ivan\">",
                                         "",
                                         "[/HEAD AUTOINSERT]",
                                         "[BODY AUTOINSERT/]",
                                         "<p>Footer</p>",
                                         "[/BODY AUTOINSERT]",
                                         "[FTP DATAINFO/]",
                                         "20.03.2004 10:11:12",
                                         "Server=ftp.example.ru",
                                         "Dir=/htdocs",
                                         "x=",
                                         "User=ivan",
                                         "Pass=se=cret",
                                         "Account=",
                                         "SavePass=TRUE",
                                         "Port=2121",
                                         "x=",
                                         "Flag=FALSE",
                                         "Flag=FALSE",
                                         "End=1",
                                         "dropped",
                                         "[/FTP DATAINFO]",
                                         "[FTP IMAGELIST/]",
                                         "20.03.2004 10:11:12",
                                         "logo.gif",
                                         "[/FTP IMAGELIST]",
                                         "[Files]=5",
                                         "index.html",
                                         "",
                                         "",
                                         "TRUE",
                                         "x",
                                         "05.02.2004 08:09:10",
                                         "html",
                                         "page.html",
                                         "docs\\",
                                         "a\\",
                                         "FALSE",
                                         "x",
                                         "06.02.2004",
                                         "html",
                                         "logo.gif",
                                         "images\\",
                                         "",
                                         "FALSE",
                                         "x",
                                         "07.02.2004",
                                         "img",
                                         "banner.gif",
                                         "images\\",
                                         "",
                                         "FALSE",
                                         "x",
                                         "07.02.2004",
                                         "",
                                         "notes.txt",
                                         "docs",
                                         "b\\c",
                                         "FALSE",
                                         "x",
                                         "01.01.2080",
                                         "HTML",
                                         "[/BPJ EXTENDED]"};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

// Keeps the paths and the exact text of the old project, so that a test can tell an untouched file
// from a converted one.
class OldProjectTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    // The folder name ends in a separator, as file names are appended to it directly.
    dir = testenv::FreshDir("oldproject");
    file = dir + "oldsite.bpj";
  }

  // Writes the old project and its files; the pages in the given code page.
  void WriteOldProject(const std::vector<std::string>& lines, int pageCodePage) {
    // The bytes are kept as written: after a conversion the .bak file must equal them, after a
    // refusal the project file itself.
    oldText = projecttext::Lines(lines);
    ASSERT_TRUE(WriteFileBytes(file, oldText));
    ASSERT_TRUE(ForceDirectories(dir + "docs\\a"));
    ASSERT_TRUE(ForceDirectories(dir + "images"));
    // Only four of the five listed files are created. notes.txt stays absent, as do the folders
    // "extra" and "docs\b\c", so a conversion has to get past listed names that are not on the
    // disk.
    ASSERT_TRUE(WriteFileBytes(dir + "index.html", Page(pageCodePage)));
    ASSERT_TRUE(WriteFileBytes(dir + "docs\\a\\page.html", Page(pageCodePage)));
    ASSERT_TRUE(WriteFileBytes(dir + "images\\logo.gif", kGif));
    ASSERT_TRUE(WriteFileBytes(dir + "images\\banner.gif", kGif));
  }

  // Expects that the caller wrote "earlier backup" to the .bak file after WriteOldProject and that
  // the pages were written in KOI8-R; with another code page the check of index.html fails for the
  // wrong reason.
  void ExpectNothingChanged(const std::string& what) {
    EXPECT_EQ(ReadBytes(file), oldText) << what;
    EXPECT_EQ(ReadBytes(file + ".bak"), "earlier backup") << what;
    EXPECT_EQ(ReadBytes(dir + "index.html"), Page(cpKoi8R)) << what;
    EXPECT_FALSE(DirectoryExists(dir + "Template")) << what;
    EXPECT_EQ(project->NumRoots(), 0) << what;
  }

  // A fresh start for the next case of a table.
  void Restart() {
    SetUp();
    // Tests read shown[1] or the last message, so messages from the case before would shift the
    // positions.
    testenv::Desktop().Clear();
  }

  // Valid only once something has been shown: back() of an empty list is undefined.
  const testenv::ShownMessage& LastShown() { return testenv::Desktop().shown.back(); }
  std::string SavedAsText() const {
    return "Проект старого формата сохранён как \""_w + files::ShownPathText(file + ".bak") + "\"";
  }

  std::string dir, file, oldText;
};

TEST_F(OldProjectTest, FixtureConvertsAndLoads) {
  WriteOldProject(OldProjectLines(cpKoi8R, "C:\\Elsewhere\\", true), cpKoi8R);
  ASSERT_TRUE(Load(file));

  const auto& shown = testenv::Desktop().shown;
  // No answer was queued and the conversion still went ahead. The two messages are the question
  // whether to convert and the note about the backup.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text,
            files::ShownPathText(file) +
                ": файл устаревшей версии.\nКонвертировать в новый формат? (рекомендуется)"_w);
  EXPECT_EQ(shown[1].text, SavedAsText());
  EXPECT_EQ(ReadBytes(file + ".bak"), oldText);
  EXPECT_TRUE(ReadBytes(file).starts_with("@BPJ2\r\n"));

  const TProject& p = *project;
  EXPECT_EQ(p.Alias, "oldsite");
  EXPECT_EQ(p.RootDir, dir);  // Path_Virtual: the folder of the file, not header line 1
  EXPECT_EQ(p.ProjectVersion, 12);
  // Begin, Finish and the FTP date come out as whole days: the times 13:14:15 and 10:11:12 of the
  // old file are gone. The dates of the units further down keep theirs.
  EXPECT_EQ(p.DateOfBegin, At(2003, 1, 15));
  EXPECT_EQ(p.DateOfFinish, At(1980, 1, 1));  // the year 2080 moved back a century
  EXPECT_EQ(p.LastFTP, At(2004, 3, 20));
  EXPECT_EQ(p.FrameList, (std::vector<std::string>{"main", "left"}));
  EXPECT_EQ(p.FTP.FTPServer, "ftp.example.ru");
  EXPECT_EQ(p.FTP.FTPDir, "/htdocs");
  EXPECT_EQ(p.FTP.FTPuser, "ivan");
  // A value starts after the first "=", so the second one in "Pass=se=cret" belongs to the
  // password.
  EXPECT_EQ(p.FTP.FTPpass, "se=cret");
  EXPECT_TRUE(p.FTP.FTPsavepass);
  EXPECT_EQ(p.FTP.FTPport, 2121);
  EXPECT_TRUE(p.FTP.FTPbinary);  // pictures go up unchanged
  EXPECT_EQ(p.Decoration.BGColor, "#FFFFFF");
  // The picture name "back.gif" becomes a full path in the project folder, while the colours are
  // taken over as they stand.
  EXPECT_EQ(p.Decoration.BGImage, dir + "back.gif");
  EXPECT_EQ(p.Decoration.TextStyle + p.Decoration.LinkStyle + p.Decoration.VLinkStyle +
                p.Decoration.ALinkStyle,
            "#000000#0000FF#800080#FF0000");
  EXPECT_EQ(p.Decoration.HeadIns, "headins.txt");
  EXPECT_EQ(p.Decoration.BodyIns, "bodyins.txt");

  ASSERT_EQ(p.NumRoots(), 2);
  EXPECT_EQ(p.TemplateRootId, 1);
  const TProjectRoot& imported = *p.Roots[0];
  EXPECT_EQ(imported.RootAlias, "Imported");
  EXPECT_EQ(imported.RootType, 0);
  EXPECT_TRUE(imported.Uploaded);
  EXPECT_TRUE(imported.FTP.FTPbinary);
  // Two folders come from the folder list; the third is the ExtraDir of the header, added last and
  // without subfolders. "b\c" stays a single subfolder name and is not split into levels.
  ASSERT_EQ(imported.NumDirs(), 3);
  EXPECT_EQ(imported.Dirs[0]->Name, "docs");
  EXPECT_EQ(imported.Dirs[0]->SubDirs, (std::vector<std::string>{"a", "b\\c"}));
  EXPECT_EQ(imported.Dirs[1]->Name, "images");
  EXPECT_EQ(imported.Dirs[2]->Name, "extra");
  EXPECT_EQ(imported.Dirs[2]->SubDirCount(), 0);

  struct Expected {
    const char* name;
    const char* folder;
    const char* subFolder;
    int typeId;
    TDateTime modified;
  };
  // The type words are matched exactly: "HTML" in capitals gives 17 and not 0, while an empty word
  // counts as html. "docs\" and "a\" lose their closing backslash, and 2080 goes back to 1980 for
  // files as it does for the project.
  const Expected units[] = {{"index.html", "", "", 0, At(2004, 2, 5, 8, 9, 10)},
                            {"page.html", "docs", "a", 0, At(2004, 2, 6)},
                            {"logo.gif", "images", "", 11, At(2004, 2, 7)},
                            {"banner.gif", "images", "", 0, At(2004, 2, 7)},
                            {"notes.txt", "docs", "b\\c", 17, At(1980, 1, 1)}};
  ASSERT_EQ(imported.NumUnits(), 5);
  for (int i = 0; i < 5; ++i) {
    const TUnit& u = *imported.Units[i];
    const Expected& e = units[i];
    EXPECT_EQ(u.Name, e.name);
    EXPECT_EQ(u.Folder, e.folder) << e.name;
    EXPECT_EQ(u.SubFolder, e.subFolder) << e.name;
    EXPECT_EQ(u.UnitType.TypeId, e.typeId) << e.name;
    EXPECT_NEAR(u.DateModified, e.modified, 1e-6) << e.name;
    // The creation date is not taken from the file record: each unit gets the moment of conversion
    // less 100 days. The tolerance of 1e-6 day is about 0.09 seconds, so this loop has to follow
    // soon after Load; a slow step put in between would make it fail.
    EXPECT_NEAR(u.DateCreated, Now() - 100, 1e-6) << e.name;
    EXPECT_NEAR(u.DateUploaded, At(2004, 3, 20, 10, 11, 12), 1e-6) << e.name;
    EXPECT_TRUE(u.Upload) << e.name;
    // Only the first record has TRUE in its fourth line.
    EXPECT_EQ(u.Open, i == 0) << e.name;
  }
  EXPECT_EQ(imported.Units[1]->FullPath, dir + "docs\\a\\page.html");

  // The second root is made by the conversion. Its two units are the insert blocks of the old
  // file, now text files in the Template folder, and Decoration refers to them by name alone.
  const TProjectRoot& templ = *p.Roots[1];
  EXPECT_EQ(templ.RootAlias, "Template");
  EXPECT_EQ(templ.RootType, 4);
  EXPECT_EQ(templ.FullFolder, dir + "Template");
  ASSERT_EQ(templ.NumUnits(), 2);
  EXPECT_EQ(templ.Units[0]->Name, "headins.txt");
  EXPECT_EQ(templ.Units[1]->Name, "bodyins.txt");
  EXPECT_EQ(templ.Units[1]->Index, 1);
  // The file starts with an empty line, and the blank line that closes the head block in the old
  // file does not reach it.
  EXPECT_EQ(ReadBytes(dir + "Template\\headins.txt"),
            "\r\n<meta name=\"author\" content=\"Ivan\">\r\n");
  EXPECT_EQ(ReadBytes(dir + "Template\\bodyins.txt"), "\r\n<p>Footer</p>\r\n");

  // The pages were written in KOI8-R and now hold the same words in Windows-1251, also in a
  // subfolder.
  EXPECT_EQ(ReadBytes(dir + "index.html"), Page(cpWin));
  EXPECT_EQ(ReadBytes(dir + "docs\\a\\page.html"), Page(cpWin));
  EXPECT_EQ(ReadBytes(dir + "images\\logo.gif"), kGif);
  EXPECT_EQ(ReadBytes(dir + "images\\banner.gif"), kGif);  // typed html, but binary
}

TEST_F(OldProjectTest, OnlyCyrillicCodePagesOfTheOldProgramAreConverted) {
  struct Case {
    int codePage;
    bool converted;
  };
  for (const Case c : {Case{cpKoi8R, true}, Case{cpKoi8U, true}, Case{cpDos, true},
                       Case{cpWin, false}, Case{cpIso, false}}) {
    // Without a fresh start, the pages and the project converted in the round before would still
    // be there.
    Restart();
    WriteOldProject(OldProjectLines(c.codePage, "", true), c.codePage);
    ASSERT_TRUE(Load(file)) << c.codePage;
    // cpIso is the telling case for "not converted": its page must keep its ISO bytes, although
    // the text could be written in Windows-1251.
    EXPECT_EQ(ReadBytes(dir + "index.html"), Page(c.converted ? cpWin : c.codePage)) << c.codePage;
  }
}

// A page that declared the old code page declares Windows-1251 once its bytes are Windows-1251.
TEST_F(OldProjectTest, EdgeCodePageAConvertedPageDeclaresWhatItHolds) {
  WriteOldProject(OldProjectLines(cpKoi8R, "", true), cpKoi8R);
  const std::string declared = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
  // This has to come after WriteOldProject, which writes its own index.html without a declaration.
  ASSERT_TRUE(WriteFileBytes(dir + "index.html", declared + "KOI8-R\">" + Page(cpKoi8R)));
  ASSERT_TRUE(Load(file));
  const std::string bytes = ReadBytes(dir + "index.html");
  EXPECT_EQ(bytes, declared + "windows-1251\">" + Page(cpWin));
  // Reading goes by the declared charset. With the old declaration left in place, the Windows-1251
  // bytes would be read as KOI8-R and give other letters.
  EXPECT_EQ(TextOfFileBytes(bytes), declared + "windows-1251\"><p>Привет</p>\r\n");
}

TEST_F(OldProjectTest, ProjectFolderFromTheHeaderWithoutPathVirtual) {
  const std::string site = dir + "site\\";
  // The folder "site" lies inside the folder of the project file, so the conversion may write to
  // it. Nothing here creates it; the template text found below it shows that the conversion does.
  WriteOldProject(OldProjectLines(cpWin, site, false), cpWin);
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(project->RootDir, site);
  EXPECT_EQ(ReadBytes(site + "Template\\headins.txt"),
            "\r\n<meta name=\"author\" content=\"Ivan\">\r\n");
}

// An old file naming folders and files outside its own folder (absolute, or through "..")
// changes nothing there: the conversion names each one in the message list.
TEST_F(OldProjectTest, LastRoadsConversionTouchesNothingOutsideTheProjectFolder) {
  // A sibling of the fixture's folder, so that "..\oldproject-outside\" in the cases below leads
  // to it from dir.
  const std::string outside = testenv::FreshDir("oldproject-outside");
  struct Case {
    const char* name;
    std::string projectDir;
    std::string pageFolder;  // of index.html, the first file record
  };
  const Case cases[] = {{"absolute project folder", outside, ""},
                        {"project folder through ..", dir + "..\\oldproject-outside\\", ""},
                        {"file folder through ..", "", "..\\oldproject-outside\\"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // A message from an earlier case would otherwise satisfy the search at the end of this round.
    window.messages.clear();
    ASSERT_TRUE(ForceDirectories(outside));
    ASSERT_TRUE(WriteFileBytes(outside + "index.html", Page(cpKoi8R)));
    std::vector<std::string> lines = OldProjectLines(cpKoi8R, c.projectDir, false);
    // The line after the file count is the name of the first file and the one after that its
    // folder, so records + 2 is the folder of index.html.
    const auto records = std::find(lines.begin(), lines.end(), "[Files]=5");
    *(records + 2) = c.pageFolder;
    WriteOldProject(lines, cpKoi8R);
    ASSERT_TRUE(Load(file));
    // The page still holds KOI8-R, although the project file asks for a conversion and names this
    // page or its folder.
    EXPECT_EQ(ReadBytes(outside + "index.html"), Page(cpKoi8R));
    EXPECT_FALSE(DirectoryExists(outside + "Template"));
    const std::string outsideNote = " (вне папки проекта "_w + files::ShownPathText(dir) + ").";
    bool named = false;
    // One message with this ending is enough; other messages may stand beside it in the list.
    for (const auto& line : window.messages) named = named || line.text.ends_with(outsideNote);
    EXPECT_TRUE(named);
  }
}

TEST_F(OldProjectTest, WithoutInsertBlocksTheTemplateRootIsEmpty) {
  std::vector<std::string> lines = OldProjectLines(cpWin, "", true);
  const auto head = std::find(lines.begin(), lines.end(), "[HEAD AUTOINSERT/]");
  const auto ftp = std::find(lines.begin(), lines.end(), "[FTP DATAINFO/]");
  // Takes out everything from the head block up to the FTP block, which itself stays, so both
  // insert blocks go at once.
  lines.erase(head, ftp);
  WriteOldProject(lines, cpWin);
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(project->NumRoots(), 2);
  // The root and its folder are still made, so projects from old files have the same two roots
  // with or without insert blocks.
  EXPECT_EQ(project->Roots[1]->NumUnits(), 0);
  EXPECT_EQ(project->Decoration.HeadIns + project->Decoration.BodyIns, "");
  EXPECT_TRUE(DirectoryExists(dir + "Template"));
  EXPECT_FALSE(FileExists(dir + "Template\\headins.txt"));
}

// A broken old file is reported and changes no file: not the project, not an earlier backup
// copy, not the pages.
TEST_F(OldProjectTest, BrokenOldFileChangesNothing) {
  const std::vector<std::string> good = OldProjectLines(cpKoi8R, "", true);
  // The line has to be in the list: erasing at end() is undefined. That ties the case "[Project
  // Files Write As]=8" to the value of cpKoi8R, from which OldProjectLines builds that line.
  const auto without = [&](const std::string& line) {
    std::vector<std::string> lines = good;
    lines.erase(std::find(lines.begin(), lines.end(), line));
    return lines;
  };
  // Keeps everything before the given line and then "extra" lines counted from it, so 1 keeps the
  // line itself as the last one.
  const auto upTo = [&](const std::string& line, int extra) {
    const auto at = std::find(good.begin(), good.end(), line);
    return std::vector<std::string>(good.begin(), at + extra);
  };
  std::vector<std::string> badCount = good;
  *std::find(badCount.begin(), badCount.end(), "[Files]=5") = "[Files]=five";
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"truncated in the file records", upTo("[Files]=5", 20)},
      {"truncated in the header", upTo("ALink=#FF0000", 1)},
      {"truncated in the folders", upTo("images", 1)},
      {"no code-page line", without("[Project Files Write As]=8")},
      {"no folder list", without("[PROJECT FOLDERS/]")},
      {"no file list", without("[Files]=5")},
      {"file count not a number", badCount},
      {"garbage", {"@BPJ", std::string("\x01\xFF\x00[Files]=", 10), kGif}},
  };
  for (const Case& c : cases) {
    Restart();
    WriteOldProject(c.lines, cpKoi8R);
    // A conversion that succeeds writes its own copy under this name. Finding the earlier text
    // afterwards shows that the old file was judged before anything was written.
    ASSERT_TRUE(WriteFileBytes(file + ".bak", "earlier backup"));
    EXPECT_FALSE(Load(file)) << c.what;
    ExpectNothingChanged(c.what);
    EXPECT_EQ(LastShown().icon, desktop::Icon::Error) << c.what;
    EXPECT_TRUE(LastShown().text.starts_with(files::ShownPathText(file) + ": ")) << c.what;
    EXPECT_NE(LastShown().text.find("Файл оставлен без изменений."_w), std::string::npos) << c.what;
  }
}

TEST_F(OldProjectTest, UnreadableFrameSetAsksWhetherToGoOn) {
  std::vector<std::string> lines = OldProjectLines(cpKoi8R, "", true);
  *(std::find(lines.begin(), lines.end(), "[GLOBAL FRAMESET/]") + 1) = "two";
  for (const int answer : {desktop::mrNo, desktop::mrYes}) {
    Restart();
    WriteOldProject(lines, cpKoi8R);
    ASSERT_TRUE(WriteFileBytes(file + ".bak", "earlier backup"));
    // The first answer goes to the question whether to convert, the second to the one about the
    // frame set; the order is that of the questions.
    testenv::Desktop().answers = {desktop::mrYes, answer};
    const bool loaded = Load(file);
    EXPECT_EQ(testenv::Desktop().shown[1].text,
              "Ошибка определения набора фреймов.\nПопытаться продолжить загрузку?"_w);
    if (answer == desktop::mrNo) {
      EXPECT_FALSE(loaded);
      ExpectNothingChanged("declined");
      EXPECT_EQ(LastShown().icon, desktop::Icon::Error);
    } else {
      ASSERT_TRUE(loaded);
      // Going on gives up the frame names only. The reader gets past "main" and "left" and still
      // finds all five files.
      EXPECT_EQ(JoinList(project->FrameList, ";"), "");
      EXPECT_EQ(project->Roots[0]->NumUnits(), 5);
    }
  }
}

TEST_F(OldProjectTest, DeclinedConversionLeavesTheFile) {
  WriteOldProject(OldProjectLines(cpKoi8R, "", true), cpKoi8R);
  testenv::Desktop().answers = {desktop::mrNo};
  EXPECT_FALSE(Load(file));
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(ReadBytes(file), oldText);
  // No backup is made before the answer, so a No leaves the folder as it was.
  EXPECT_FALSE(FileExists(file + ".bak"));
  EXPECT_EQ(ReadBytes(dir + "index.html"), Page(cpKoi8R));
}

// The loader asks whether to convert; the conversion itself asks nothing more while no other file
// stands where it writes.
TEST_F(OldProjectTest, ImportAsksNoQuestionOfItsOwn) {
  WriteOldProject(OldProjectLines(cpKoi8R, "", true), cpKoi8R);
  // The import is called directly, without the loader's question. The queued No is a trap: a
  // question asked here would be declined and the import would not go through.
  testenv::Desktop().answers = {desktop::mrNo};
  ASSERT_TRUE(NewProject(file).ImportOldProject(file));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(LastShown().text, SavedAsText());
  EXPECT_TRUE(ReadBytes(file).starts_with("@BPJ2\r\n"));
}

// Another file where a template text goes (an earlier project's of this folder) is replaced only
// after a question; a No converts nothing. A file holding the same text is no other file.
TEST_F(OldProjectTest, UserSaidAnotherTemplateFileIsReplacedOnlyAfterAQuestion) {
  const std::string theirs = "another project's head\r\n";
  // Filled by the second case and used by the third, so the order of the table matters: without a
  // converting case before it, the "same text" case would write an empty file.
  std::string ours;  // what the conversion writes there
  struct Case {
    const char* name;
    bool sameText;
    int answer;  // to the question, when asked
    bool converted;
  };
  const Case cases[] = {{"No keeps the file", false, desktop::mrNo, false},
                        {"Yes replaces it", false, desktop::mrYes, true},
                        {"the same text asks nothing", true, desktop::mrNo, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    WriteOldProject(OldProjectLines(cpKoi8R, "", true), cpKoi8R);
    // Built inside the loop because Restart sets dir anew.
    const std::string held = dir + "Template\\headins.txt";
    ASSERT_TRUE(ForceDirectories(dir + "Template"));
    ASSERT_TRUE(WriteFileBytes(held, c.sameText ? ours : theirs));
    testenv::Desktop().answers = {desktop::mrYes, c.answer};  // convert, then the question
    EXPECT_EQ(Load(file), c.converted);
    const auto& shown = testenv::Desktop().shown;
    const std::string question =
        "Перезаписать существующий файл "_w + files::ShownPathText(held) + "?";
    // The question whether to convert comes first and the result last, which makes two messages.
    // When the texts differ, the question about the file stands between them and makes three.
    ASSERT_EQ(shown.size(), 2u + !c.sameText);
    EXPECT_EQ(shown[1].text == question, !c.sameText);
    if (c.converted) {
      EXPECT_NE(ReadBytes(held), theirs);
      ours = ReadBytes(held);
      continue;
    }
    EXPECT_EQ(shown[2].text,
              files::ShownPathText(file) +
                  ": проект старого формата не сконвертирован: не перезаписан файл "_w +
                  files::ShownPathText(held) + ".\n" + "Файл оставлен без изменений."_w);
    EXPECT_EQ(ReadBytes(held), theirs);
    EXPECT_EQ(ReadBytes(file), oldText);
    EXPECT_FALSE(FileExists(file + ".bak"));
    EXPECT_EQ(ReadBytes(dir + "index.html"), Page(cpKoi8R));
  }
}

TEST_F(OldProjectTest, PageListedTwiceIsConvertedOnce) {
  TOldProject old;
  old.ProjectDir = dir;
  old.CodePage = cpKoi8R;
  // The names differ only in case and mean one file. Converting twice would take the new
  // Windows-1251 bytes for KOI8-R and spoil the text; the second entry has another type, so the
  // name alone must decide.
  old.Units = {{"index.html", "", "", false, 0, outHtml}, {"INDEX.HTML", "", "", false, 0, outTxt}};
  ASSERT_TRUE(WriteFileBytes(dir + "index.html", Page(cpKoi8R)));
  ConvertOldPageFiles(old, dir);
  EXPECT_EQ(ReadBytes(dir + "index.html"), Page(cpWin));
  // The second entry is passed over silently, not reported as a failure.
  EXPECT_TRUE(window.messages.empty());
}

TEST(OldProjectReader, TypeWords) {
  struct Case {
    const char* word;
    int code;
    int typeId;
  };
  // Both steps are checked for each word: the word gives a code and the code gives the type number
  // of the new format. Words that are not known, and known ones in capitals, end as outOther and
  // 17.
  for (const Case c : {Case{"html", outHtml, 0}, Case{"", outHtml, 0}, Case{"cgi", outCgi, 5},
                       Case{"css", outCss, 1}, Case{"txt", outTxt, 10}, Case{"img", outImg, 11},
                       Case{"HTML", outOther, 17}, Case{"zip", outOther, 17}}) {
    EXPECT_EQ(OldTypeCode(c.word), c.code) << c.word;
    EXPECT_EQ(OldTypeToTypeId(OldTypeCode(c.word)), c.typeId) << c.word;
  }
}

TEST(OldProjectReader, FixDateCenturyShiftsOnlyAfter2050) {
  // Added to both sides to show that the time of day survives the shift.
  const TDateTime t = EncodeTime(10, 30, 0);
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2099, 5, 6) + t), EncodeDate(1999, 5, 6) + t);
  // The last day that stays as it is; the next one, 1 January 2051, is the first to move.
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2050, 12, 31) + t), EncodeDate(2050, 12, 31) + t);
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2051, 1, 1)), EncodeDate(1951, 1, 1));
}

TEST(OldProjectReader, FixDateCenturyClampsTheLeapDayTo28February) {
  // 2400 is a leap year, 2300 is not.
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2096, 2, 29)), EncodeDate(1996, 2, 29));
  // The year number changes, not a fixed count of days: the century from 1 March 2000 has 36524
  // days, the one from 1 January 2000 has 36525.
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2100, 3, 1)), EncodeDate(2000, 3, 1));
  // Only one century is taken off, even where the result still lies after 2050.
  EXPECT_DOUBLE_EQ(FixDateCentury(EncodeDate(2400, 2, 29)), EncodeDate(2300, 2, 28));
}

// The old program's arrays held 50 folders, 25 subfolders, 1800 files and 10 frame names.
TEST(OldProjectReader, NoFixedLimits) {
  std::vector<std::string> lines = {"@BPJ", "[Project Files Write As]=1251"};
  for (int i = 1; i <= 23; ++i) lines.push_back(i == 13 ? "FrameSet=TRUE" : "x=");
  lines.push_back("[PROJECT FOLDERS/]");
  // 60 folders with 30 subfolders each, 12 frame names and 2000 files go past each of those sizes.
  // The last folder and the last file are checked, so a list cut short or shifted shows.
  for (int f = 0; f < 60; ++f) {
    lines.push_back("folder" + std::to_string(f));
    lines.push_back("30");
    for (int s = 0; s < 30; ++s) lines.push_back("sub" + std::to_string(s));
  }
  lines.insert(lines.end(), {"[/PROJECT FOLDERS]", "[GLOBAL FRAMESET/]", "12"});
  for (int i = 0; i < 12; ++i) lines.push_back("frame" + std::to_string(i));
  lines.push_back("[Files]=2000");
  for (int i = 0; i < 2000; ++i)
    lines.insert(lines.end(), {"f" + std::to_string(i) + ".html", "", "", "FALSE", "", "", "html"});

  TOldProject old;
  std::string error;
  ASSERT_TRUE(ReadOldProject(projecttext::Lines(lines), old, error, {})) << error;
  ASSERT_EQ(old.Folders.size(), 60u);
  EXPECT_EQ(old.Folders[59].SubDirs.size(), 30u);
  EXPECT_EQ(old.FrameNames.size(), 12u);
  ASSERT_EQ(old.Units.size(), 2000u);
  EXPECT_EQ(old.Units[1999].Name, "f1999.html");
}

// FTP blocks: an empty line keeps the value of an earlier block, a port that is not a number is
// 21, a line starting with "[" ends a block at once.
TEST(OldProjectReader, FtpBlocks) {
  std::vector<std::string> lines = {"@BPJ", "[Project Files Write As]=1251"};
  lines.insert(lines.end(), 23, "x=");
  // The first block runs from its date to the fourth empty line after "abc". The next two empty
  // lines are the date and server of a second block, so "Dir=/b" is its folder and "Account=acc",
  // four lines on, its account. "[next]" ends it early, and a third block gives only a date and a
  // server.
  lines.insert(lines.end(), {"[PROJECT FOLDERS/]",
                             "[/PROJECT FOLDERS]",
                             "[FTP DATAINFO/]",
                             "01.02.2003",
                             "Server=one",
                             "Dir=/a",
                             "",
                             "User=u1",
                             "Pass=p1",
                             "",
                             "TRUE",
                             "abc",
                             "",
                             "",
                             "",
                             "",
                             "",
                             "",
                             "Dir=/b",
                             "",
                             "",
                             "",
                             "Account=acc",
                             "[next]",
                             "01.02.2004",
                             "Server=two",
                             "[/FTP DATAINFO]",
                             "[Files]=0"});
  TOldProject old;
  std::string error;
  ASSERT_TRUE(ReadOldProject(projecttext::Lines(lines), old, error, {})) << error;
  // Each value comes from the last block that filled it: the server from the third, the folder and
  // account from the second, user and password from the first. Lines without a key, such as
  // "TRUE", count whole.
  EXPECT_EQ(old.FTPServer, "two");
  EXPECT_EQ(old.FTPDir, "/b");
  EXPECT_EQ(old.FTPUser, "u1");
  EXPECT_EQ(old.FTPPass, "p1");
  EXPECT_EQ(old.FTPAccount, "acc");
  EXPECT_TRUE(old.FTPSavePass);
  EXPECT_EQ(old.FTPPort, 21);
  // Dates are read day first: 01.02.2004 is 1 February.
  EXPECT_EQ(old.LastFTP, EncodeDate(2004, 2, 1));
}

// The copy of the old file is the conversion's own: a link planted as "<old>.bpj.bak" is
// replaced, and the file it points at keeps its bytes.
class OwnedOnlyOldProject : public OldProjectTest {};

TEST_F(OwnedOnlyOldProject, APlantedBakLinkIsReplacedNotWrittenThrough) {
  // The target lies outside the project's folder and is kept as a native path, since symlink knows
  // nothing of the backslash form used by the project code.
  const std::string victim = files::ToNative(testenv::FreshDir("owned-bak-victim")) + "victim";
  ASSERT_TRUE(WriteFileBytes(files::FromNative(victim), "victim"));
  WriteOldProject(OldProjectLines(cpKoi8R, "", true), cpKoi8R);
  const std::string bak = files::ToNative(file + ".bak");
  ASSERT_EQ(symlink(victim.c_str(), bak.c_str()), 0);
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(ReadBytes(files::FromNative(victim)), "victim");
  // Reading the .bak file would give the old text even through the link, so this check and the one
  // on the target are what prove the replacement.
  EXPECT_FALSE(QFileInfo(QString::fromStdString(bak)).isSymLink());
  EXPECT_EQ(ReadBytes(file + ".bak"), oldText);
}

}  // namespace
