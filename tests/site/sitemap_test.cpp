/*
 * Checks the site map from its text up to the dialog that inserts it. The fixture lays out two
 * upload roots on disk, and the tests compare what BuildSiteMap makes of them as HTML or XML,
 * giving it the page the map is meant for because HTML links are relative to that page. XML maps
 * are also handed to outside parsers, xmllint and python3, which must be installed. The dialog
 * tests put an editor into a fake shell and press OK, reading messages and queued answers from the
 * shared test desktop. The suite aliases share this one fixture, so a change of its files reaches
 * the expectations of each suite.
 */
#include <QProcess>
#include <QUrl>
#include <algorithm>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/text/textroutines.h"
#include "shellapi/myedit.h"
#include "site/sitemap/sitemapbuilder.h"
#include "site/sitemap/sitemapform.h"
#include "tests/site/fake_shell.h"
#include "tests/site/site_fixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

namespace {

// Holds root WWW with units 0 deep.htm, 1 index.htm, 2 notitle.htm and 3 pic.gif, and root Docs
// with one page. Tests address units by these numbers, so new files belong at the end.
class SiteMapTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeUploadSite().RootURL = "http://example.com";
    // The attributes stand in the reverse order of those in index.htm, and the description "none"
    // is expected to come out as an empty one.
    AddFile("a", "b", "deep.htm",
            "<html><head><title>Deep</title>"
            "<meta content=\"none\" name=\"description\"></head></html>");
    AddFile("", "", "index.htm",
            "<HTML><HEAD><TITLE>Home</TITLE>"
            "<META NAME=\"Description\" CONTENT=\"Main page\"></HEAD></HTML>");
    AddFile("a", "", "notitle.htm", "<p>no title</p>");
    // The picture has a type other than the default 0, and maps made with the default options are
    // expected to leave it out.
    AddFile("a", "", "pic.gif", "GIF89a", 11);
    auto docs = std::make_unique<TProjectRoot>();
    docs->RootAlias = "Docs";
    docs->RootDir = "docs";
    docs->RootURL = "http://docs.example.com/";
    docs->Uploaded = true;
    other = project->AddRoot(std::move(docs), true);
    ForceDirectories(other->FullFolder + "\\x");
    auto unit = std::make_unique<TUnit>(EncodeDate(2024, 5, 17));
    unit->Name = "отчёт & план.htm"_w;
    unit->Folder = "x";
    // Docs is the second root of the project, after WWW at 0.
    unit->RootIndex = 1;
    unit->FullPath = other->FullFolder + "\\x\\" + unit->Name;
    WriteFileBytes(unit->FullPath, "<title>Plan</title>");
    project->AddUnit(std::move(unit), *other);
    // Has to follow the writes, which set the files' times anew. The fixed day makes the lastmod
    // values of WWW predictable; the page in Docs keeps its time of writing.
    for (const auto& u : root->Units) SetFileAge(u->FullPath, EncodeDate(2023, 1, 2));
  }

  const TUnit& Deep() const { return *root->Units[0]; }

  TProjectRoot* other = nullptr;
};

// The page lies two folders down, in a/b, so links climb with "../../", even the one to the page
// itself. Entries follow the folder paths, not the order of adding: index.htm, then a, then a/b. A
// page without a title is listed by its file name, and one without a description still gets an
// empty dd.
TEST_F(SiteMapTest, HtmlListWithTitlesAndDescriptionsIsRelativeToThePage) {
  TSiteMapOptions options;
  options.Descriptions = true;
  EXPECT_EQ(BuildSiteMap(*project, Deep(), options),
            "<h3>WWW</h3>\r\n"
            "<dl>\r\n"
            " <dt><a href=\"../../index.htm\">Home</a></dt>\r\n"
            "  <dd>Main page</dd>\r\n"
            " <dt><a href=\"../../a/notitle.htm\">notitle.htm</a></dt>\r\n"
            "  <dd></dd>\r\n"
            " <dt><a href=\"../../a/b/deep.htm\">Deep</a></dt>\r\n"
            "  <dd></dd>\r\n"
            "</dl>\r\n");
}

// Titles of pages whose bytes are UTF-8, declared or not, come in their letters.
TEST_F(SiteMapTest, TrueBytesTitlesOfUtf8PagesAreReadInTheirLetters) {
  AddFile("ru", "", "utf8.htm",
          "<html><head><title>Новости ✓</title><meta name=\"description\" content=\"Ёж\">");
  AddFile("ru", "", "win.htm", "<html><head><title>Новости</title>"_w);
  TSiteMapOptions options;
  options.Descriptions = true;
  const std::string map = BuildSiteMap(*project, Deep(), options);
  // The search text runs from the file name through the title to the description, so it matches
  // just when both belong to this page's entry.
  EXPECT_NE(map.find("utf8.htm\">Новости ✓</a></dt>\r\n  <dd>Ёж</dd>"), std::string::npos) << map;
  EXPECT_NE(map.find("win.htm\">Новости</a>"_w), std::string::npos) << map;
}

TEST_F(SiteMapTest, UpperCaseTagsAllRootsAndEscapedLinks) {
  TCurrentUser user(TAppOnwer::DefaultProfilesFile(), "someone");
  // The user's syntax setting decides the case of tags. Without a current user, as in the test
  // above, they come out in lower case.
  user.SyntaxOpt.Lowercase = false;
  Program().CurrentUser = &user;
  TSiteMapOptions options;
  options.CurrentRootOnly = false;
  options.OnlyHtml = false;
  options.UseTitles = false;
  // The map is for index.htm in the root's own folder, so links into WWW need no "../". Pages of
  // Docs lie under another address and are linked by their full URL.
  const std::string map = BuildSiteMap(*project, *root->Units[1], options);
  // The user is a local object, so the program must let go of it before the test ends.
  Program().CurrentUser = nullptr;
  EXPECT_EQ(map,
            "<H3>WWW</H3>\r\n"
            "<UL>\r\n"
            " <LI><A HREF=\"index.htm\">index.htm</A></LI>\r\n"
            " <LI><A HREF=\"a/notitle.htm\">notitle.htm</A></LI>\r\n"
            " <LI><A HREF=\"a/pic.gif\">pic.gif</A></LI>\r\n"
            " <LI><A HREF=\"a/b/deep.htm\">deep.htm</A></LI>\r\n"
            "</UL>\r\n"
            "<H3>Docs</H3>\r\n"
            "<UL>\r\n"
            " <LI><A HREF=\"http://docs.example.com/x/"_w +
                "отчёт &amp; план.htm\">отчёт & план.htm</A></LI>\r\n"_w + "</UL>\r\n");
}

TEST_F(SiteMapTest, XmlSiteMapParsesAndItsAddressesDecodeBackToThePages) {
  TSiteMapOptions options;
  options.Xml = true;
  options.XmlHeader = true;
  options.LastMod = true;
  options.CurrentRootOnly = false;
  const std::string map = BuildSiteMap(*project, Deep(), options);
  EXPECT_EQ(map.substr(0, map.find("<url>")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\r\n");
  EXPECT_NE(map.find("<url>\r\n <loc>http://example.com/a/b/deep.htm</loc>\r\n"
                     " <lastmod>2023-01-02</lastmod>\r\n</url>\r\n"),
            std::string::npos);
  // Letters are percent-encoded from their UTF-8 bytes, the first one as %D0%BE. The space becomes
  // %20 and the ampersand %26, so this address needs no further XML escaping.
  EXPECT_NE(map.find("<loc>http://docs.example.com/x/"
                     "%D0%BE%D1%82%D1%87%D1%91%D1%82%20%26%20%D0%BF%D0%BB%D0%B0%D0%BD.htm</loc>"),
            std::string::npos);
  EXPECT_EQ(map.find("pic.gif"), std::string::npos);
  // The closing tag has 9 characters and the line end 2, hence 11.
  EXPECT_EQ(map.substr(map.size() - 11), "</urlset>\r\n");

  const std::string file = testenv::FreshDir("xml") + "sitemap.xml";
  ASSERT_TRUE(WriteFileBytes(file, map));
  QProcess lint;
  // Prints no document and reports through its exit code whether the file is well-formed.
  lint.start("xmllint", {"--noout", QString::fromStdString(files::ToNative(file))});
  ASSERT_TRUE(lint.waitForFinished(10000));
  EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

  const std::string loc = SiteMapLoc(other->RootURL, "x/" + other->Units[0]->Name);
  // Cuts the address at its first "x/", which is the folder, since the x in "example" is followed
  // by another letter. What remains is decoded and must equal the path that went in.
  EXPECT_EQ(wintext::FromQt(QUrl::fromEncoded(QByteArray::fromStdString(loc.substr(loc.find("x/"))))
                                .path(QUrl::FullyDecoded)),
            "x/" + other->Units[0]->Name);
}

TEST_F(SiteMapTest, LocIsEscapedForXmlAndCompareUsesFolderPaths) {
  // A slash is put between address and path as the address lacks one at its end. The ampersand of
  // the address is escaped for XML, and the space of the path for the URL.
  EXPECT_EQ(SiteMapLoc("http://h/?a=1&b=2", "a b/c"), "http://h/?a=1&amp;b=2/a%20b/c");
  EXPECT_LT(CompareUnitPaths(*root->Units[1], Deep()), 0);
  // Both files lie in folder a, so they compare as equal although their names differ.
  EXPECT_EQ(CompareUnitPaths(*root->Units[2], *root->Units[3]), 0);
}

// The editor is tied to root 0, unit 0, which is deep.htm; that is why the inserted link climbs
// two folders.
TEST_F(SiteMapTest, FormInsertsIntoTheActivePageAsOneUndoStepAndKeepsFileOrder) {
  FakeShell shell(window);
  TMyEdit editor;
  editor.SetText("<body>\r\n</body>");
  editor.FRootIndex = 0;
  editor.FUnitIndex = 0;
  shell.activeEditor = &editor;
  TSiteMapForm form;
  form.OkBtnClick();
  EXPECT_NE(editor.GetText().find("<a href=\"../../index.htm\">Home</a>"), std::string::npos);
  // The map lists pages by folder, but that sorting must not reach the project: units keep their
  // places and indexes, which editors refer to.
  EXPECT_EQ(root->Units[0]->Name, "deep.htm");
  EXPECT_EQ(root->Units[1]->Index, 1);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // A single Undo has to bring back the whole former text.
  editor.Undo();
  EXPECT_EQ(editor.GetText(), "<body>\r\n</body>");

  form.XMLRB->setChecked(true);
  EXPECT_FALSE(form.TitleChk->isEnabled());
  EXPECT_TRUE(form.LastmodChk->isEnabled());
  // With -1 the editor no longer stands for a page of the project, so pressing OK must leave its
  // text alone.
  editor.FUnitIndex = -1;
  form.OkBtnClick();
  EXPECT_EQ(editor.GetText(), "<body>\r\n</body>");
}

using WorkingDaySiteMap = SiteMapTest;

// A file kept off the server has no address to list, and lastmod is the file's own last change
// on disk, not the date the project keeps for it (set when the file was added).
TEST_F(WorkingDaySiteMap, ListsOnlyPublishedFilesWithTheirOwnDates) {
  root->Units[2]->Upload = false;  // a/notitle.htm
  // Project date and disk date are set apart, 2026-12-01 against noon of 2021-06-30, so the
  // expected lastmod shows which of them was used.
  root->Units[1]->DateModified = EncodeDate(2026, 12, 1);
  ASSERT_TRUE(SetFileAge(root->Units[1]->FullPath, EncodeDate(2021, 6, 30) + 0.5));
  // The unpublished page must be missing from both kinds of map; the date is looked for in the XML
  // one.
  for (const bool xml : {false, true}) {
    TSiteMapOptions options;
    options.Xml = xml;
    options.LastMod = true;
    const std::string map = BuildSiteMap(*project, Deep(), options);
    EXPECT_EQ(map.find("notitle.htm"), std::string::npos) << map;
    EXPECT_NE(map.find("index.htm"), std::string::npos) << map;
    if (xml) {
      EXPECT_NE(map.find("<loc>http://example.com/index.htm</loc>\r\n"
                         " <lastmod>2021-06-30</lastmod>"),
                std::string::npos)
          << map;
    }
  }
}

// OK says where the map goes when no project page takes it, and asks before an XML map goes
// into an HTML page; "No" leaves the page as it was and the dialog open.
TEST_F(WorkingDaySiteMap, OkNamesWhereTheMapGoesAndAsksBeforeXmlIntoAPage) {
  FakeShell shell(window);
  TMyEdit editor;
  editor.SetText("<body>\r\n</body>");
  // The editor is active but has not been given a root or unit yet, so there is no project page to
  // take the map.
  shell.activeEditor = &editor;
  TSiteMapForm form;
  auto& scripted = testenv::Desktop();
  // The desktop's record is shared between tests, so earlier messages are dropped before counting.
  scripted.shown.clear();
  form.OkBtnClick();
  ASSERT_EQ(scripted.shown.size(), 1u);
  EXPECT_NE(scripted.shown[0].text.find("страницу проекта"_w), std::string::npos);
  // Rejected is also the result of a dialog that has not been closed yet, so this says that OK did
  // not accept it.
  EXPECT_EQ(form.result(), QDialog::Rejected);

  editor.FRootIndex = 0;
  editor.FUnitIndex = 1;
  form.XMLRB->setChecked(true);
  // The answer is queued before the click, because the question is asked and answered inside it.
  scripted.answers.push_back(desktop::mrNo);
  form.OkBtnClick();
  // The list still holds the first message, so the question is the second entry.
  ASSERT_EQ(scripted.shown.size(), 2u);
  EXPECT_EQ(scripted.shown[1].text, "Вставить XML-карту сайта в HTML-страницу index.htm?"_w);
  EXPECT_EQ(editor.GetText(), "<body>\r\n</body>");
  EXPECT_EQ(form.result(), QDialog::Rejected);

  // The same dialog goes on after "No": a second OK asks again, and "Yes" inserts the map and
  // accepts.
  scripted.answers.push_back(desktop::mrYes);
  form.OkBtnClick();
  EXPECT_NE(editor.GetText().find("<urlset"), std::string::npos);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

using EdgeCodePageSiteMap = SiteMapTest;

// A root address in Cyrillic letters gives a map in ASCII alone: its bytes are the same in every
// code page the page holding it may be saved in, so its declaration always holds; an XML parser
// reads each address back to the root and the page.
TEST_F(EdgeCodePageSiteMap, AnAddressInLettersBeyondAsciiGivesAnAsciiMapThatParses) {
  // The address has letters in its host, path and query, plus a port and a fragment; the other
  // root adds a user name. The host is expected in its xn-- form, while port and user name stay as
  // they are.
  root->RootURL = "http://сайт.рф:8080/папка?q=й#x/"_w;
  other->RootURL = "http://user@пример.испытание/"_w;
  TSiteMapOptions options;
  options.Xml = true;
  options.XmlHeader = true;
  options.CurrentRootOnly = false;
  const std::string map = BuildSiteMap(*project, Deep(), options);
  EXPECT_TRUE(std::all_of(map.begin(), map.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      << map;
  const std::string file = testenv::FreshDir("xml") + "sitemap.xml";
  ASSERT_TRUE(WriteFileBytes(file, wintext::ToCp1251(map).Bytes()));
  QProcess python;
  // Parses the map, undoes the percent-encoding of each address and prints one per line, so the
  // searches below can end in a line break. A map that does not parse raises an exception and
  // gives a non-zero exit code.
  python.start("python3", {"-c",
                           "import sys, urllib.parse, xml.dom.minidom as m\n"
                           "d = m.parse(sys.argv[1])\n"
                           "for l in d.getElementsByTagName('loc'):\n"
                           "  print(urllib.parse.unquote(l.firstChild.data))\n",
                           QString::fromStdString(files::ToNative(file))});
  ASSERT_TRUE(python.waitForFinished(10000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const std::string locs = python.readAllStandardOutput().toStdString();
  EXPECT_NE(locs.find("http://xn--80aswg.xn--p1ai:8080/папка?q=й#x/a/b/deep.htm\n"_w),
            std::string::npos)
      << locs;
  EXPECT_NE(locs.find("http://user@xn--e1afmkfd.xn--80akhbyknj4f/x/отчёт & план.htm\n"_w),
            std::string::npos)
      << locs;
}

using CharactersAsSeenSiteMap = SiteMapTest;

// A root's alias is the site's name, not markup: "& <b>" stays text in the HTML map.
TEST_F(CharactersAsSeenSiteMap, TheRootsAliasIsTextInTheHtmlMap) {
  root->RootAlias = "Я & <b>сайт</b>"_w;
  const std::string map = BuildSiteMap(*project, Deep(), TSiteMapOptions{});
  // Compares the heading alone, the text up to the first line end.
  EXPECT_EQ(map.substr(0, map.find("\r\n")), "<h3>Я &amp; &lt;b&gt;сайт&lt;/b&gt;</h3>"_w);
}

// A valid page may leave out its HTML, HEAD and BODY tags: its title is still its title.
TEST_F(CharactersAsSeenSiteMap, APageWithoutHtmlAndBodyTagsHasItsTitle) {
  AddFile("", "", "short.htm", "<!DOCTYPE html><title>Doc</title><p>x");
  const std::string map = BuildSiteMap(*project, Deep(), TSiteMapOptions{});
  EXPECT_NE(map.find("short.htm\">Doc</a>"), std::string::npos) << map;
}

using LastDataSiteMap = SiteMapTest;

// The window's help context is the one F1 opens on every control of it.
TEST_F(LastDataSiteMap, F1OpensTheWindowsHelpFromAnyControl) {
  TSiteMapForm form;
  form.show();
  // Keyboard focus takes effect in an active window, so the test waits for that before it sets the
  // focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  std::vector<int>& shown = testenv::Desktop().helpShown;
  for (QWidget* control : std::initializer_list<QWidget*>{form.TitleChk, form.XMLRB}) {
    control->setFocus();
    // Emptied for each control, so that the comparison demands exactly one help call per key
    // press.
    shown.clear();
    QTest::keyClick(control, Qt::Key_F1);
    EXPECT_EQ(shown, std::vector<int>{800});
  }
}

}  // namespace
