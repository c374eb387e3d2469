/*
 * Exercises the passes that turn a site page into the bytes sent to the server: splicing of
 * server-side script blocks, whitespace compaction, charset declaration and code page conversion.
 * The first tests call the pass functions on files or strings. The later ones build a
 * TPreparedUpload from an opened local file, its unit and the root's decoration, then read
 * whatever file it offers through File(). User options and decoration are set before that object
 * is constructed, because the constructor does the preparing and its end of life removes the copy.
 * Results are compared byte for byte, so line ends and letter case in the expected strings matter.
 */
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/text/codepage.h"
#include "site/ftp/preparedupload.h"
#include "site/ftp/preparepasses.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/opened_local.h"
#include "tests/support/scoped_env.h"

namespace {

// The name is joined on without a separator, so the converted fixture folder has to end in one.
std::string Fixture(const std::string& name) {
  return testenv::Slurp(files::FromNative(BP_SITE_FIXTURES) + name);
}

// Adds disposable fixture copies to SiteTest, since the passes rewrite a file in place and the
// stored fixtures must stay as they are for later runs.
class PreparePassesTest : public SiteTest {
 protected:
  // A copy of a fixture in a fresh folder (with the included part beside it).
  std::string CopyFixture(const std::string& name) {
    const std::string dir = testenv::FreshDir("prepare");
    // EXPECT is used because a fatal ASSERT needs a function that returns void, and this one
    // returns the path.
    EXPECT_TRUE(WriteFileBytes(dir + "part.txt", Fixture("part.txt")));
    EXPECT_TRUE(WriteFileBytes(dir + name, Fixture(name)));
    return dir + name;
  }
};

TEST_F(PreparePassesTest, IncludesAreSplicedAtTheirPlacesWhateverTheLineEnds) {
  for (const std::string page : {"includes_crlf", "includes_lf"}) {
    const std::string file = CopyFixture(page + ".html");
    // The first path is the file rewritten, the second the page whose folder relative names start
    // from; here they are the same. The two -1 values go with files that have no unit, while a
    // test below passes 0 and a unit's Index in their place.
    EXPECT_TRUE(ExpandServerIncludes(file, file, -1, -1, files::UserUid())) << page;
    EXPECT_EQ(testenv::Slurp(file), Fixture(page + ".expected")) << page;
    // The result tells whether anything was expanded, so a second run over the finished page has
    // to give false.
    EXPECT_FALSE(ExpandServerIncludes(file, file, -1, -1, files::UserUid()))
        << page;  // nothing left to expand
  }
}

// The upload expands a copy elsewhere: a relative name is still the page's neighbour, and one
// that is not there is named in the message list.
using WholePreparePasses = PreparePassesTest;
TEST_F(WholePreparePasses, RelativeIncludesAreFoundBesideThePageAndMissingOnesAreNamed) {
  // Page and copy get separate folders, and the included files are written beside the page alone.
  // A lookup beside the copy would find none of them.
  const std::string site = testenv::FreshDir("pagefolder");
  ASSERT_TRUE(WriteFileBytes(site + "part.txt", "PART"));
  ASSERT_TRUE(ForceDirectories(site + "inc"));
  ASSERT_TRUE(WriteFileBytes(site + "inc\\inner.txt", "INNER"));
  const std::string page = site + "page.html";
  // The page on disk holds no blocks, so the expanded text checked below can come from the copy
  // alone.
  ASSERT_TRUE(WriteFileBytes(page, "<html>"));
  const std::string copy = testenv::FreshDir("copyfolder") + "page.html.~ftp";
  ASSERT_TRUE(WriteFileBytes(
      copy,
      "<html><% include \"part.txt\" %>|<% include \"inc/inner.txt\" %>|<% include \"gone.txt\" "
      "%></html>"));
  EXPECT_TRUE(ExpandServerIncludes(copy, page, -1, -1, files::UserUid()));
  // A found file is followed by CRLF, which is why PART and INNER each end their own line. The
  // missing one leaves nothing at all between the last bar and the closing tag.
  EXPECT_EQ(testenv::Slurp(copy), "<html>PART\r\n|INNER\r\n|</html>");
  // Fatal on a wrong count, because the next lines index the first message.
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_NE(window.messages[0].text.find("gone.txt"), std::string::npos);
  EXPECT_NE(window.messages[0].text.find("page.html"), std::string::npos);
}

TEST_F(PreparePassesTest, PagesWithoutBlocksOrOfBinaryTypesStayUnchanged) {
  const std::string dir = testenv::FreshDir("plain");
  // The include block is well formed, yet without an html tag the text does not count as a page
  // and the block has to survive.
  const std::string text = "just text <% include \"x\" %> without a page tag";
  ASSERT_TRUE(WriteFileBytes(dir + "a.txt", text));
  EXPECT_FALSE(ExpandServerIncludes(dir + "a.txt", dir + "a.txt", -1, -1, files::UserUid()));
  EXPECT_EQ(testenv::Slurp(dir + "a.txt"), text);

  MakeSite();
  // The file has an .html name and a script block just like q.html below, but is added with 12 as
  // its last argument instead of 0. The unit's type therefore decides, not the file's extension.
  TUnit& picture = AddFile("", "", "p.html", "<html><% print 1 %></html>", 12);
  EXPECT_FALSE(
      ExpandServerIncludes(picture.FullPath, picture.FullPath, 0, picture.Index, files::UserUid()));
  TUnit& page = AddFile("", "", "q.html", "<html><% print $currentrootpath %></html>", 0);
  EXPECT_TRUE(ExpandServerIncludes(page.FullPath, page.FullPath, 0, page.Index, files::UserUid()));
  // The variable prints the folder of the unit's root, so this also shows that the root and unit
  // numbers passed in reach the script.
  EXPECT_EQ(testenv::Slurp(page.FullPath), "<html>" + root->FullFolder + "</html>");
}

TEST_F(PreparePassesTest, CompactionKeepsPreScriptStyleAndTextareaBodies) {
  const std::string file = CopyFixture("compact.html");
  EXPECT_TRUE(CompactHTMLFile(file));
  EXPECT_EQ(testenv::Slurp(file), Fixture("compact.expected"));

  const std::string empty = testenv::FreshDir("empty") + "e.html";
  ASSERT_TRUE(WriteFileBytes(empty, ""));
  // An empty file has nothing to compact, which is reported as false, not as an error.
  EXPECT_FALSE(CompactHTMLFile(empty));
  // Each run of spaces and line ends becomes one space: a lone LF, a lone CR, and the six
  // characters between c and d.
  EXPECT_EQ(CompactHTML("a\nb\rc  \r\n  d"), "a b c d");
  // The closing tag at the start opens no protected block, so the double spaces round x still
  // shrink.
  EXPECT_EQ(CompactHTML("</pre>  x  <pre>"), "</pre> x <pre>");  // an unclosed block at the end
}

TEST_F(PreparePassesTest, CharsetDeclarations) {
  // The declaration as inserted when a page has none to complete, with its own LF at the end.
  const std::string full =
      "<meta http-equiv=\"content-type\" content=\"text/html; Charset=koi8-r\">\n";
  // Where the declaration goes: after the head tag, else after the html tag, else at the very
  // front. A double-quoted text/html tag is completed in place and keeps its letter case; the
  // self-closed text/xml one comes back with lower-case names. A single-quoted tag stays untouched
  // and a full declaration is put before it.
  struct Case {
    std::string page, expected;
  } cases[] = {
      {"<html><head><title>t</title>", "<html><head>" + full + "<title>t</title>"},
      {"<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html\">",
       "<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
       "Charset=koi8-r\">"},
      {"<html><head><meta http-equiv=\"content-type\" content=\"text/html\">",
       "<html><head><meta http-equiv=\"content-type\" content=\"text/html; Charset=koi8-r\">"},
      {"<html><head><meta http-equiv=\"Content-Type\" content=\"text/xml\"/>",
       "<html><head><meta http-equiv=\"content-type\" content=\"text/xml; charset=koi8-r\"/>"},
      {"<html><head><meta http-equiv='content-type' content='text/html'>",
       "<html><head>" + full + "<meta http-equiv='content-type' content='text/html'>"},
      {"<html><body>x", "<html>" + full + "<body>x"},
      {"no page tags", full + "no page tags"},
  };
  for (const Case& c : cases) EXPECT_EQ(AddCharsetDeclaration(c.page, "koi8-r"), c.expected);
}

TEST_F(PreparePassesTest, PreparedCopyRunsThePassesInAPrivateFolder) {
  MakeSite();
  // The literal is UTF-8 in this source, so it is turned into Windows-1251 bytes first; the
  // conversion to KOI8-R is then a real one.
  TUnit& page = AddFile("", "", "index.html",
                        wintext::ToCp1251("<html><head></head>\r\n<body>\r\n<%print \"Привет\"%>  "
                                          "</body></html>")
                            .TakeBytes());
  sysUser.PreProcess = 1;
  sysUser.CompressHTML = 1;
  root->Decoration.AddCharset = 2;
  root->Decoration.CodePageName = "koi8-r";
  root->Decoration.ConvertOnFtp = true;
  root->Decoration.CodePage = cpKoi8R;
  const std::string original = testenv::Slurp(page.FullPath);
  // Declared outside the block so that the path outlives the upload and can be checked after its
  // destructor has run.
  std::string copyPath;
  {
    TPreparedUpload upload(testenv::OpenedLocal(page.FullPath), page, root->Decoration);
    copyPath = upload.File().Name();
    EXPECT_EQ(ExtractFileName(copyPath), "index.html.~ftp");
    EXPECT_NE(ExtractFilePath(copyPath), ExtractFilePath(page.FullPath));
    // The CRLFs of the page and the two spaces after the script block have each shrunk to one
    // space, while the LF behind the declaration is still there. Compaction therefore runs before
    // the declaration is added; the other order would turn that LF into a space. The six high
    // bytes are the printed word in KOI8-R, one byte a letter.
    EXPECT_EQ(testenv::Slurp(copyPath),
              "<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
              "Charset=koi8-r\">\n</head> <body> \xF0\xD2\xC9\xD7\xC5\xD4 </body></html>");
  }
  EXPECT_FALSE(FileExists(copyPath));
  EXPECT_EQ(testenv::Slurp(page.FullPath), original);
  // One file in the site's tree means that no working copy was left beside the page.
  EXPECT_EQ(testenv::FileTree(NativeRoot()).size(), 1u);
}

// A copy that cannot get a temporary folder stops the upload with the folder and the cause.
TEST_F(PreparePassesTest, WorkingDayNoTemporaryFolderNamesItAndTheCause) {
  MakeSite();
  TUnit& page = AddFile("", "", "index.html", "<html></html>");
  // Gives the upload a reason to make a copy; with nothing to prepare, the page itself would be
  // sent and no temporary folder needed.
  root->Decoration.AddCharset = 2;
  // A plain file stands where the temporary folder should be, so creating a folder inside it has
  // to fail.
  const std::string notAFolder = testenv::FreshDir("tmpfile") + "tmp";
  ASSERT_TRUE(WriteFileBytes(notAFolder, "x"));
  testenv::ScopedEnv env;
  env.Set("TMPDIR", files::ToNative(notAFolder).c_str());
  try {
    TPreparedUpload upload(testenv::OpenedLocal(page.FullPath), page, root->Decoration);
    ADD_FAILURE() << "prepared without a temporary folder";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Невозможно создать временную папку в "_w +
                                             files::ShownPathText(notAFolder) +
                                             ": папка не найдена"_w);
  }
}

TEST_F(PreparePassesTest, AUtf8PageGoesInItsOwnEncodingWhateverTheRootsCodePage) {
  MakeSite();
  root->Decoration.AddCharset = 2;
  root->Decoration.ConvertOnFtp = true;
  const std::string body = "<body>Привет, ёж</body></html>";
  // Four ways for a page to say it is UTF-8: a byte order mark, an XML declaration, a short
  // charset tag and the http-equiv tag.
  const std::string utf8Pages[] = {
      "\xEF\xBB\xBF<html><head></head>" + body,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html><head></head>" + body,
      "<html><head><meta charset=\"utf-8\"></head>" + body,
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
      "</head>" +
          body,
  };
  // With UTF-8 as the root's code page a needless conversion would garble the text; with KOI8-R a
  // wanted one must be held back. The four pages go through both.
  const std::pair<int, const char*> codePages[] = {{cpUtf8, "utf-8"}, {cpKoi8R, "koi8-r"}};
  for (const auto& [codePage, name] : codePages) {
    root->Decoration.CodePage = codePage;
    root->Decoration.CodePageName = name;
    for (const std::string& bytes : utf8Pages) {
      SCOPED_TRACE(std::string(name) + ": " + bytes);
      // The unit count goes into the name, so a root holding three units gets u3.html and no
      // earlier page is overwritten.
      TUnit& page = AddFile("", "", "u" + std::to_string(root->NumUnits()) + ".html", bytes);
      TPreparedUpload upload(testenv::OpenedLocal(page.FullPath), page, root->Decoration);
      EXPECT_EQ(testenv::Slurp(upload.File().Name()), bytes);
    }
  }

  // A Windows-1251 page is converted once, after its new declaration names UTF-8.
  root->Decoration.CodePage = cpUtf8;
  root->Decoration.CodePageName = "utf-8";
  TUnit& page =
      AddFile("", "", "w.html", wintext::ToCp1251("<html><head></head>" + body).TakeBytes());
  TPreparedUpload upload(testenv::OpenedLocal(page.FullPath), page, root->Decoration);
  // The body must come back as the UTF-8 literal it was made from. If the new utf-8 declaration
  // made the later step take the page for UTF-8 already, the Windows-1251 bytes would go out
  // unconverted.
  EXPECT_EQ(testenv::Slurp(upload.File().Name()),
            "<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
            "Charset=utf-8\">\n</head>" +
                body);
}

// Neither marked nor declared, the page's bytes tell its encoding: UTF-8 goes as it is, and only
// a Windows-1251 page is declared and converted.
TEST_F(PreparePassesTest, TrueBytesAnUndeclaredPageGoesInTheEncodingItsBytesHold) {
  MakeSite();
  root->Decoration.AddCharset = 2;
  root->Decoration.ConvertOnFtp = true;
  root->Decoration.CodePage = cpKoi8R;
  root->Decoration.CodePageName = "koi8-r";
  // The check mark exists in neither Windows-1251 nor KOI8-R, so any conversion of this page would
  // show as a difference.
  const std::string utf8 = "<html><head></head><body>Привет ✓</body></html>";
  TUnit& page = AddFile("Сайт"_w, "", "utf8.html", utf8);
  {
    TPreparedUpload upload(testenv::OpenedLocal(page.FullPath), page, root->Decoration);
    EXPECT_EQ(testenv::Slurp(upload.File().Name()), utf8);
  }
  TUnit& win =
      AddFile("Сайт"_w, "", "win.html",
              wintext::ToCp1251("<html><head></head><body>Привет</body></html>").TakeBytes());
  TPreparedUpload upload(testenv::OpenedLocal(win.FullPath), win, root->Decoration);
  // Same root settings as for the UTF-8 page above, but these bytes are Windows-1251, so the page
  // gets both the declaration and the KOI8-R bytes.
  EXPECT_EQ(testenv::Slurp(upload.File().Name()),
            "<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
            "Charset=koi8-r\">\n</head><body>\xF0\xD2\xC9\xD7\xC5\xD4</body></html>");
}

TEST_F(PreparePassesTest, WithoutPreparationTheFileItselfIsSent) {
  MakeSite();
  TUnit& page = AddFile("", "", "index.html", "<html>  x  </html>");
  TPreparedUpload plain(testenv::OpenedLocal(page.FullPath), page, root->Decoration);
  // With no pass wanted, File() names the page itself, and its double spaces are sent as they are.
  EXPECT_EQ(plain.File().Name(), page.FullPath);
  // Compaction is switched on now, yet the picture must still go as its own file because its type
  // is not a page.
  sysUser.CompressHTML = 1;
  TUnit& picture = AddFile("", "", "p.png", PictureBytes(500), 12);
  TPreparedUpload binary(testenv::OpenedLocal(picture.FullPath), picture, root->Decoration);
  EXPECT_EQ(binary.File().Name(), picture.FullPath);
  // Both uploads are still alive here, so a copy made inside the site would be counted as a third
  // file.
  EXPECT_EQ(testenv::FileTree(NativeRoot()).size(), 2u);
}

}  // namespace
