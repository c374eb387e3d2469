// Addresses and tags of the insert commands over a small project: pages in a folder, in a
// subfolder, directly in the root and outside the project; targets in the same folder, another
// folder, a subfolder and another root.
#include <gtest/gtest.h>

#include <QUrl>

#include "platform/files/files.h"
#include "platform/shown/filesize.h"
#include "project/model/projectmodel.h"
#include "shell/insert/insertrefs.h"
#include "tests/support/test_env.h"

namespace {

// Checks the addresses and tags made for a page and a target node against a small project of two
// roots. SetUp builds the roots first, then their folders, then the subfolders, as each step needs
// the pointer returned by the one before. Each test adds its units with File and wraps them with
// Page and the node helpers before calling the functions under test. Within a root the links to
// files and folders are relative, across roots they are web addresses, and a page without a unit
// stands for one outside the project.
class InsertRefsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = testenv::FreshDir("insertrefs");
    project = std::make_unique<TProject>("Site", "Ann", dir + "site.bpj", "http://a.org/", true);
    project->SetRootDir(dir);
    web = Root("WWW", "www", "http://a.org/");
    other = Root("Other", "other", "http://b.org/");
    docs = project->AddDir(std::make_unique<TDir>(TDir{"docs", {}}), *web);
    css = project->AddDir(std::make_unique<TDir>(TDir{"css", {}}), *web);
    project->AddSubDir("img", *docs, *web);
    project->AddSubDir("print", *css, *web);
    news = project->AddDir(std::make_unique<TDir>(TDir{"news", {}}), *other);
  }

  TProjectRoot* Root(const char* alias, const char* folder, const char* url) {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    root->RootDir = folder;
    root->RootURL = url;
    return project->AddRoot(std::move(root), true);
  }

  // Only describes a file to the project and writes nothing to disk; a test that needs contents
  // writes them to FullPath itself. The folder and subfolder are names here, not TDir pointers,
  // and are empty for a unit directly in the root.
  const TUnit* File(TProjectRoot& root, const char* folder, const char* sub, const char* name,
                    int type = 0) {
    auto unit = std::make_unique<TUnit>();
    unit->Name = name;
    unit->Folder = folder;
    unit->SubFolder = sub;
    unit->UnitType.TypeId = type;
    // Read before AddUnit, so the index is the number of units the root had without this one.
    unit->Index = root.NumUnits();
    unit->RootIndex = root.RootID;
    // Comes after the name and folders are set, because the path is worked out from the unit
    // itself.
    unit->FullPath = ComputedUnitPath(root.FullFolder, *unit);
    return project->AddUnit(std::move(unit), root);
  }

  // A null unit means a page outside the project; the project is still passed along.
  TPageRef Page(const TUnit* unit) { return {project.get(), unit}; }
  // The folder pointer stays null even for a unit inside a folder, as the unit carries its own
  // folder names.
  static TNodeRef FileNode(const TUnit* unit, TProjectRoot* root) {
    return {TNodeKind::Unit, root, nullptr, unit->Name, unit};
  }
  static TNodeRef DirNode(TProjectRoot* root, TDir* folder) {
    return {TNodeKind::Dir, root, folder, folder->Name, nullptr};
  }
  // The folder is the parent, and the node's name is the subfolder's.
  static TNodeRef SubNode(TProjectRoot* root, TDir* folder, const char* sub) {
    return {TNodeKind::SubDir, root, folder, sub, nullptr};
  }

  std::string dir;
  // Owns the roots and folders that the raw pointers below refer to, so they are valid only while
  // it lives.
  std::unique_ptr<TProject> project;
  TProjectRoot *web = nullptr, *other = nullptr;
  TDir *docs = nullptr, *css = nullptr, *news = nullptr;
};

TEST_F(InsertRefsTest, LinkAddressesFromEachPlaceOfThePage) {
  const TUnit* index = File(*web, "", "", "index.html");
  const TUnit* page = File(*web, "docs", "", "page.html");
  const TUnit* readme = File(*web, "docs", "", "readme.html");
  const TUnit* inSub = File(*web, "docs", "img", "sub.html");
  const TUnit* style = File(*web, "css", "", "main.css", 1);
  const TUnit* print = File(*web, "css", "print", "p.css", 1);
  const TUnit* foreign = File(*other, "news", "", "x.html");
  const TNodeRef rootNode{TNodeKind::Root, web, nullptr, "WWW", nullptr};
  struct Case {
    const char* what;
    TPageRef page;
    TNodeRef node;
    std::string address;
  };
  // Each step up from the page's folder gives one "../": docs/page.html reaches css by "../css/",
  // docs/img/sub.html by "../../css/". Folder addresses end with a slash. A page in docs/img that
  // links to its own subfolder gets "../img/", not an empty address, and a root gives its web
  // address even to a page inside it.
  const Case cases[] = {
      {"same folder", Page(page), FileNode(readme, web), "readme.html"},
      {"other folder", Page(page), FileNode(style, web), "../css/main.css"},
      {"other root", Page(page), FileNode(foreign, other), "http://b.org/news/x.html"},
      {"into a subfolder", Page(page), FileNode(print, web), "../css/print/p.css"},
      {"out of a subfolder", Page(inSub), FileNode(page, web), "../page.html"},
      {"root-level page", Page(index), FileNode(style, web), "css/main.css"},
      {"folder", Page(page), DirNode(web, css), "../css/"},
      {"own folder from its subfolder", Page(inSub), DirNode(web, docs), "../"},
      {"other folder from a subfolder", Page(inSub), DirNode(web, css), "../../css/"},
      {"folder of another root", Page(page), DirNode(other, news), "http://b.org/news/"},
      {"folder from a root-level page", Page(index), DirNode(web, css), "css/"},
      {"subfolder", Page(page), SubNode(web, css, "print"), "../css/print/"},
      {"own subfolder's sibling", Page(inSub), SubNode(web, docs, "img"), "../img/"},
      {"other folder's subfolder from a subfolder", Page(inSub), SubNode(web, css, "print"),
       "../../css/print/"},
      {"subfolder from a root-level page", Page(index), SubNode(web, docs, "img"), "docs/img/"},
      {"root", Page(page), rootNode, "http://a.org/"},
      {"folder from outside", Page(nullptr), DirNode(web, css), "http://a.org/css/"},
      {"subfolder from outside", Page(nullptr), SubNode(web, css, "print"),
       "http://a.org/css/print/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LinkAddress(c.page, c.node), c.address);
    // The address alone, for a page in the project.
    if (c.page.Unit) {
      // NodeUrl may return no value; "(none)" equals no expected address, so that case fails with
      // a readable text. Rows without a unit are left out because NodeUrl answers differently
      // there, as the next test shows.
      EXPECT_EQ(NodeUrl(c.page, c.node).value_or("(none)"), c.address);
    }
  }
}

TEST_F(InsertRefsTest, PagesOutsideTheProjectGetFileAddresses) {
  const TUnit* logo = File(*web, "docs", "img", "logo.png", 11);
  const std::string native = files::ToNative(logo->FullPath);
  const std::string url =
      QUrl::fromLocalFile(QString::fromStdString(native)).toString().toStdString();
  // The expected address is built by Qt from a folder made for this run, so its form is checked
  // first: three slashes and no backslash.
  ASSERT_EQ(url.rfind("file:///", 0), 0u);
  EXPECT_EQ(url.find('\\'), std::string::npos);
  EXPECT_EQ(LinkAddress(Page(nullptr), FileNode(logo, web)), url);
  // For the same file LinkAddress gives a file address but NodeUrl the plain native path, and for
  // a folder NodeUrl gives nothing.
  EXPECT_EQ(NodeUrl(Page(nullptr), FileNode(logo, web)), native);
  EXPECT_EQ(NodeUrl(Page(nullptr), DirNode(web, docs)), std::nullopt);
  EXPECT_EQ(PictureTag(Page(nullptr), *logo, 0, 0), "<IMG SRC=\"" + url + "\" ALT=\"logo.png\">");
  // The selection becomes the link text.
  const TLinkTag link = LinkTag(Page(nullptr), FileNode(logo, web), "ignored");
  // Open ends with the start tag and the passed text is not in it; WithSelection is set instead.
  // For a page in the project the text is part of Open and the flag is false.
  EXPECT_EQ(link.Open, "<A HREF=\"" + url + "\">");
  EXPECT_EQ(link.Close, "</A>");
  EXPECT_TRUE(link.WithSelection);
}

TEST_F(InsertRefsTest, LinkTextsAndTags) {
  const TUnit* page = File(*web, "docs", "", "page.html");
  const TUnit* notes = File(*web, "docs", "", "notes.txt", 10);
  const TUnit* big = File(*web, "docs", "", "big.gif", 11);
  const TUnit* small = File(*web, "docs", "", "small.gif", 11);
  const TUnit* style = File(*web, "css", "", "main.css", 1);
  // File made no folders, so docs must exist before the writes; both pictures lie in it, so one
  // call is enough.
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(big->FullPath)));
  ASSERT_TRUE(WriteFileBytes(big->FullPath, std::string(2048, 'x')));
  ASSERT_TRUE(WriteFileBytes(small->FullPath, std::string(100, 'x')));

  // With no selection the node's name becomes the link text.
  EXPECT_EQ(LinkTag(Page(page), FileNode(notes, web), "").Open, "<A HREF=\"notes.txt\">notes.txt");
  // A file above 1023 bytes that is not text: its name and its size in brackets.
  ASSERT_EQ(FormatSizeTextEn(false, 2048).rfind(" (", 0), 0u);
  EXPECT_EQ(LinkTag(Page(page), FileNode(big, web), "").Open,
            "<A HREF=\"big.gif\">big.gif" + FormatSizeTextEn(false, 2048));
  // At 100 bytes the file is under the limit, so no size follows the name.
  EXPECT_EQ(LinkTag(Page(page), FileNode(small, web), "").Open, "<A HREF=\"small.gif\">small.gif");
  EXPECT_EQ(LinkTag(Page(page), DirNode(web, css), "").Open, "<A HREF=\"../css/\">css");
  const TLinkTag selected = LinkTag(Page(page), FileNode(notes, web), "read me");
  EXPECT_EQ(selected.Open, "<A HREF=\"notes.txt\">read me");
  EXPECT_FALSE(selected.WithSelection);

  // The size attributes need both numbers: 400 and 300 give WIDTH and HEIGHT, while 400 and 0 give
  // neither.
  EXPECT_EQ(PictureTag(Page(page), *big, 400, 300),
            "<IMG SRC=\"big.gif\" ALT=\"big.gif\" WIDTH=\"400\" HEIGHT=\"300\">");
  EXPECT_EQ(PictureTag(Page(page), *big, 400, 0), "<IMG SRC=\"big.gif\" ALT=\"big.gif\">");
  EXPECT_EQ(StyleSheetTag(Page(page), *style),
            "<LINK REL=\"Stylesheet\" HREF=\"../css/main.css\" TYPE=\"text/css\">");
}

TEST_F(InsertRefsTest, FullAddressesUseForwardSlashesOnly) {
  // The name holds one backslash, so a single subfolder string spans two levels, and it must come
  // out as a/b in the address.
  project->AddSubDir("a\\b", *docs, *web);
  const TUnit* deep = File(*web, "docs", "a\\b", "deep.html");
  const TUnit* page = File(*web, "", "", "index.html");
  EXPECT_EQ(FullUrl(Page(page), FileNode(deep, web)), "http://a.org/docs/a/b/deep.html");
  // Unlike LinkAddress, FullUrl puts no slash after a folder, and it gives the web address even to
  // a page outside the project.
  EXPECT_EQ(FullUrl(Page(nullptr), DirNode(web, docs)), "http://a.org/docs");
  EXPECT_EQ(FullUrl(Page(page), SubNode(web, docs, "a\\b")), "http://a.org/docs/a/b");
  // The address comes from the node's root, not the page's, and keeps the slash that RootURL ends
  // with.
  EXPECT_EQ(FullUrl(Page(page), TNodeRef{TNodeKind::Root, other, nullptr, "Other", nullptr}),
            "http://b.org/");
}

}  // namespace
