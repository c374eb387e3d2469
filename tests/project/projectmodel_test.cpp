/*
 * Exercises the project model: adding, finding and removing roots, units and directories, building
 * paths and URLs, and keeping the project tree and open pages in step. Most tests build their
 * project in memory with the fixture's AddRoot and AddUnit, which need the project that SetUp
 * creates; one writes a project file and loads it. Roots, units and pages store positions, so an
 * insertion or removal has to renumber what comes after it. The tests therefore hold references to
 * objects and read their stored positions again after a change.
 */
#include <algorithm>

#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "tests/project/project_fixture.h"

namespace {

// A project in folder "\site\" whose roots share one address unless given their own.
class ModelTest : public ProjectTest {
 protected:
  // Appends at the end (the second argument of the project's AddRoot is true). The project owns
  // the root through a pointer, so the returned reference stays valid while more roots are added,
  // until that root is removed.
  TProjectRoot& AddRoot(const std::string& alias, const std::string& url = "http://a.ru/") {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    root->RootDir = alias;
    root->RootURL = url;
    root->Uploaded = true;
    return *project->AddRoot(std::move(root), true);
  }
  // Builds a unit whose stored path agrees with its folders. The path is computed last because
  // ComputedUnitPath reads the name and folders from the unit itself.
  TUnit& AddUnit(TProjectRoot& root, const std::string& name, const std::string& folder = "",
                 const std::string& sub = "") {
    auto unit = std::make_unique<TUnit>();
    unit->Name = name;
    unit->Folder = folder;
    unit->SubFolder = sub;
    // The count before adding is the position the unit will get: 0 for the first one.
    unit->Index = root.NumUnits();
    unit->RootIndex = root.RootID;
    unit->FullPath = ComputedUnitPath(root.FullFolder, *unit);
    return *project->AddUnit(std::move(unit), root);
  }
  // The root directory has to be set before a test adds roots, since their full folders build on
  // it: alias Web becomes \site\Web.
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject("\\site\\p.bpj").SetRootDir("\\site");
  }
};

}  // namespace

// The limit applies to the project as a whole, not to a single root: the units are spread over two
// roots, and neither gets near 5000 on its own.
TEST_F(ModelTest, FileLimit) {
  TProjectRoot& a = AddRoot("a");
  TProjectRoot& b = AddRoot("b");
  // Runs 4999 times: even numbers put 2500 units into b, odd ones 2499 into a. The next unit in a
  // makes 2500 in each.
  for (int i = 0; i < kMaxProjectUnits - 1; ++i) AddUnit(i % 2 ? a : b, "f.html");
  EXPECT_NO_THROW(AddUnit(a, "last.html"));  // the 5000th
  try {
    // The refusal must come before the unit is stored; the counts below still show 5000.
    AddUnit(b, "more.html");
    FAIL() << "no limit";
  } catch (const EProjectLimit& e) {
    EXPECT_EQ(std::string(e.what()), "Невозможно создать более 5000 файлов."_w);
  }
  EXPECT_EQ(project->CountAllUnits(), kMaxProjectUnits);
  // Passing -2 gives the total over both roots, while 0 gives -1 and not the 2500 units of the
  // first root.
  EXPECT_EQ(CountProjectUnits(*project, -2), kMaxProjectUnits);
  EXPECT_EQ(CountProjectUnits(*project, 0), -1);
}

// Two roots may share an alias, in which case the lookup returns the later one. Aliases are
// compared with letter case, so "web" is still free beside "Web".
TEST_F(ModelTest, RootLookups) {
  TProjectRoot& first = AddRoot("Web");
  TProjectRoot& second = AddRoot("Web");
  EXPECT_EQ(project->FindRootByAlias("Web"), &second);
  EXPECT_EQ(project->FindRootByAlias("web"), nullptr);
  EXPECT_FALSE(project->IsRootAliasFree("Web"));
  EXPECT_TRUE(project->IsRootAliasFree("web"));
  second.IsMirror = true;
  // Makes the second root a mirror of the one at position 0. GetRootList(true) then leaves it out,
  // while GetRootList(false) still lists it.
  second.MirroredRootId = 0;
  EXPECT_EQ(project->GetRootList(true).size(), 1u);
  EXPECT_EQ(project->GetRootList(false)[1].Object, &second);
  EXPECT_EQ(project->FindMirrorRoot(0), 1);
  EXPECT_EQ(project->GetRoot(5), nullptr);
  std::string path = "kept";
  // A position outside the list leaves the caller's string as it was instead of clearing it.
  project->GetRootPath(-1, path);
  EXPECT_EQ(path, "kept");
  project->GetRootPath(0, path);
  EXPECT_EQ(path, first.FullFolder);
  EXPECT_EQ(first.FullFolder, "\\site\\Web");
}

// A unit has two paths: the stored FullPath and the one computed from its root, folder and name.
// FindUnitByPath goes by the computed path; IndexOfUnitPath, HasUnitPath, IsUnitPathFree and
// FindRootOfUnitPath go by the stored one.
TEST_F(ModelTest, FilesByStoredAndByComputedPath) {
  TProjectRoot& root = AddRoot("Web");
  TUnit& moved = AddUnit(root, "a.html", "docs");
  // Pulls the two paths apart, so that a lookup using the wrong one fails here.
  moved.FullPath = "\\elsewhere\\A.html";
  // Names are compared as Linux does: another letter case is another file.
  EXPECT_EQ(root.FindUnitByPath("\\site\\Web\\docs\\a.html"), &moved);
  EXPECT_EQ(root.FindUnitByPath("\\SITE\\web\\docs\\A.HTML"), nullptr);
  EXPECT_EQ(root.FindUnitByPath("\\elsewhere\\a.html"), nullptr);
  EXPECT_EQ(root.IndexOfUnitPath("\\elsewhere\\A.html"), 0);
  EXPECT_EQ(root.IndexOfUnitPath("\\ELSEWHERE\\a.html"), -1);
  EXPECT_FALSE(root.HasUnitPath("\\site\\Web\\docs\\a.html"));
  EXPECT_FALSE(project->IsUnitPathFree("\\elsewhere\\A.html"));
  EXPECT_TRUE(project->IsUnitPathFree("\\elsewhere\\a.html"));
  EXPECT_EQ(project->FindRootOfUnitPath("\\elsewhere\\A.html"), 0);
  // PathDiffersFromRoot is given no project, so the current one must be set before the call.
  Program().CurrentProject = project.get();
  EXPECT_TRUE(moved.PathDiffersFromRoot());
  // Unlike the lookups above, this comparison ignores letter case: the upper-case path counts as
  // equal to \site\Web\docs\a.html.
  moved.FullPath = "\\SITE\\WEB\\DOCS\\A.HTML";
  EXPECT_FALSE(moved.PathDiffersFromRoot());
}

TEST_F(ModelTest, AddRootWithoutAppend) {
  // Into an empty project the root goes to position 0.
  auto first = std::make_unique<TProjectRoot>();
  first->RootAlias = "Template";
  TProjectRoot& templ = *project->AddRoot(std::move(first), false);
  EXPECT_EQ(project->NumRoots(), 1);
  EXPECT_EQ(templ.RootID, 0);
  EXPECT_EQ(project->TemplateRootId, 0);

  // Later roots go before the template root, whose files' open pages follow it.
  TUnit& open = AddUnit(templ, "head.txt");
  open.Open = true;
  // The page starts with unit position 0 and root position 0, the same place as the open unit.
  // When Web takes position 0, the unit and its page must both move to root 1, or the page would
  // point into the wrong root.
  testenv::FakePage& page = window.AddPage(open.FullPath, 0, 0);
  auto web = std::make_unique<TProjectRoot>();
  web->RootAlias = "Web";
  TProjectRoot& added = *project->AddRoot(std::move(web), false);
  EXPECT_EQ(project->Roots[0].get(), &added);
  EXPECT_EQ(templ.RootID, 1);
  EXPECT_EQ(project->TemplateRootId, 1);
  EXPECT_EQ(open.RootIndex, 1);
  EXPECT_EQ(page.rootIndex, 1);
  EXPECT_TRUE(project->StructureChanged);
}

// Removal closes the gap in the list, so objects behind the removed one move down by one position,
// and so do the open pages that refer to them.
TEST_F(ModelTest, RemovingRenumbersAndFrees) {
  TProjectRoot& root = AddRoot("Web");
  AddUnit(root, "a.html");
  AddUnit(root, "b.html");
  TUnit& c = AddUnit(root, "c.html");
  c.Open = true;
  // The page refers to unit 2 of root 0. Once a.html is gone, c.html and its page must both say 1.
  testenv::FakePage& page = window.AddPage(c.FullPath, 2, 0);
  project->RemoveUnit(root.Units[0].get(), root);
  EXPECT_EQ(root.NumUnits(), 2);
  EXPECT_EQ(c.Index, 1);
  EXPECT_EQ(page.unitIndex, 1);

  TDir& dir = *project->AddDir(std::make_unique<TDir>(), root);
  project->AddSubDir("x", dir, root);
  project->AddSubDir("y", dir, root);
  // Removing a name the directory does not have changes nothing; x and y are both still there for
  // the next call.
  project->RemoveSubDir("z", dir, root);
  project->RemoveSubDir("x", dir, root);
  EXPECT_EQ(dir.SubDirs, std::vector<std::string>{"y"});
  project->RemoveDir(&dir, root);
  EXPECT_EQ(root.NumDirs(), 0);

  AddRoot("Other");
  // The reference to this root must not be used after the call. "Other" moves from position 1 to
  // 0.
  project->RemoveRoot(&root);
  EXPECT_EQ(project->NumRoots(), 1);
  EXPECT_EQ(project->Roots[0]->RootID, 0);
}

// The result is the way from the source's directory to the target's, ending in a slash and without
// the file name. Between roots with different addresses it is the full URL of the target's
// directory.
TEST_F(ModelTest, RelativeUnitPath) {
  TProjectRoot& web = AddRoot("Web");
  TProjectRoot& other = AddRoot("Other", "http://b.ru/");
  struct Case {
    const char *targetFolder, *targetSub, *sourceFolder, *sourceSub, *expected;
    bool otherRoot = false;
  };
  // With a shared folder the path climbs just the source's subfolders: from a/x/w to a/y/z it goes
  // up two levels and down again, ../../y/z/. With different folders it climbs the folder too, so
  // b/x/y needs three steps up to reach a. The same directory gives an empty path.
  const Case cases[] = {
      {"a", "", "b", "", "../a/"},
      {"a", "x", "a", "", "x/"},
      {"a", "", "a", "x", "../"},
      {"a", "", "a", "x\\y", "../../"},
      {"a", "", "a", "x\\y\\z", "../../../"},
      {"a", "y", "a", "x", "../y/"},
      {"a", "y\\z", "a", "x\\w", "../../y/z/"},
      {"", "", "b", "", "../"},
      {"a", "", "b", "x\\y", "../../../a/"},
      {"a", "", "a", "", ""},
      {"a", "x\\y", "b", "", "http://b.ru/a/x/y/", true},
  };
  for (const Case& c : cases) {
    TUnit& target = AddUnit(c.otherRoot ? other : web, "t.html", c.targetFolder, c.targetSub);
    TUnit& source = AddUnit(web, "s.html", c.sourceFolder, c.sourceSub);
    std::string path;
    project->RelativeUnitPath(&target, &source, path);
    EXPECT_EQ(path, c.expected) << c.targetFolder << "/" << c.targetSub << " from "
                                << c.sourceFolder << "/" << c.sourceSub;
  }
  std::string unchanged = "kept";
  // Without a target the output string is left untouched.
  project->RelativeUnitPath(nullptr, web.Units[0].get(), unchanged);
  EXPECT_EQ(unchanged, "kept");

  TDir a, b;
  a.Name = "a";
  b.Name = "b";
  std::string dirPath;
  // The root positions come first, target before source, so the free-standing directories need
  // nothing but a name. With target root 1 the address of "Other" is used.
  project->RelativeDirPath(0, 0, a, b, dirPath);
  EXPECT_EQ(dirPath, "../a/");
  project->RelativeDirPath(1, 0, a, b, dirPath);
  EXPECT_EQ(dirPath, "http://b.ru/a/");
}

// The root URL here has no slash at its end, unlike the fixture's default, so the slash before the
// first level has to be added. Backslashes inside the subfolder become slashes, and a unit
// position past the end gives an empty URL.
TEST_F(ModelTest, UnitUrlUsesSlashesForEveryLevel) {
  TProjectRoot& web = AddRoot("Web", "http://a.ru");
  AddUnit(web, "p.html", "docs", "2024\\05");
  AddUnit(web, "i.html");
  EXPECT_EQ(project->GetUnitURL(0, 0), "http://a.ru/docs/2024/05/p.html");
  EXPECT_EQ(project->GetUnitURL(0, 1), "http://a.ru/i.html");
  EXPECT_EQ(project->GetUnitURL(0, 2), "");
}

TEST_F(ModelTest, SavedStateFollowsModifiedPages) {
  TProjectRoot& web = AddRoot("Web");
  AddUnit(web, "a.html");
  // Adding may have set the flag; with it cleared, just the modified pages decide what IsSaved
  // returns.
  project->Modified = false;
  window.AddPage("\\other.txt", -1, -1, true);  // not a project file
  EXPECT_TRUE(project->IsSaved());
  // Tied to unit 0 of root 0, so its unsaved text counts as an unsaved project although Modified
  // is still false.
  window.AddPage(web.Units[0]->FullPath, 0, 0, true);
  EXPECT_FALSE(project->IsSaved());
}

TEST(ProjectItems, UnitTypeExtensions) {
  // The prefilled text tells two outcomes apart: types 7 and 255 write an empty extension, while
  // 18 does not write at all.
  const std::pair<int, const char*> cases[] = {{0, "html"}, {42, "jpg"}, {73, "mpg"},
                                               {7, ""},     {255, ""},   {18, "kept"}};
  for (const auto& [id, expected] : cases) {
    std::string ext = "kept";
    UnitTypeExtension(id, ext);
    EXPECT_EQ(ext, expected) << id;
  }
  TUnitType type;
  type.TypeId = 10;
  EXPECT_TRUE(type.IsText());
  type.TypeId = 11;
  EXPECT_FALSE(type.IsText());
}

TEST_F(ProjectTest, DecorationDefaultsAndAssign) {
  TCurrentUser user("", "tester");
  user.SyntaxOpt.MostCSS = false;
  user.SyntaxOpt.CharsetName = "KOI8-R";
  // Must be set before the decoration is constructed, because the constructor takes its CSS choice
  // and code page from the current user.
  Program().CurrentUser = &user;
  TDecoration made;
  EXPECT_FALSE(made.UseCSS);
  EXPECT_EQ(made.CodePageName, "KOI8-R");

  TDecoration source;
  source.CSSFileID = 4;
  source.IMGFileID = 5;
  source.Keywords = "k";
  // Assign carries over the keywords but not the file ids: 4 and 5 do not arrive, and the target
  // ends with -1 and 0.
  made.Assign(source);
  EXPECT_EQ(made.Keywords, "k");
  EXPECT_EQ(made.CSSFileID, -1);
  EXPECT_EQ(made.IMGFileID, 0);
}

TEST_F(ModelTest, RemovedObjectsLeaveTheProjectTree) {
  using namespace projecttext;
  const std::string dir = testenv::FreshDir("treeremoval");
  Root web{"Web", 0, "www"};
  // The three strings describe one directory, docs, with one subfolder, 2024. The counts below are
  // given separately and have to match the data.
  web.dirData = {"docs", "1", "2024"};
  web.numDirs = 1;
  web.numUnits = 3;
  web.unitData = Units({{"a.html", "", "", 0}, {"b.html", "docs", "", 1}, {"c.html", "docs", "2024", 2}});
  ASSERT_TRUE(WriteFileBytes(dir + "t.bpj", File(dir, {web, Root{"Pics", 3, "img"}})));
  ASSERT_TRUE(Load(dir + "t.bpj"));
  // Held by reference, so the sizes checked later show the tree after each removal.
  const auto& nodes = window.tree.Nodes();
  ASSERT_EQ(nodes.size(), 7u);  // two roots, a folder, a subfolder, three files
  // Every node's object is one the model still holds.
  const auto allAlive = [&] {
    // Collected anew on each call, since the set of living objects shrinks with the removals.
    // Nodes without an object are passed over.
    std::vector<const void*> alive;
    for (const auto& root : project->Roots) {
      alive.push_back(root.get());
      for (const auto& d : root->Dirs) alive.push_back(d.get());
      for (const auto& u : root->Units) alive.push_back(u.get());
    }
    for (const auto& node : nodes)
      if (node->object && std::find(alive.begin(), alive.end(), node->object) == alive.end())
        return false;
    return true;
  };

  TProjectRoot& root = *project->Roots[0];
  // Kept for comparing addresses; the unit must not be read through it after the removal.
  const TUnit* first = root.Units[0].get();
  project->RemoveUnit(root.Units[0].get(), root);
  EXPECT_EQ(window.tree.removedObjects, std::vector<const void*>{first});
  EXPECT_EQ(nodes.size(), 6u);
  EXPECT_TRUE(allAlive());

  // Takes four nodes at once: docs, 2024, b.html and c.html, which leaves the two roots.
  project->RemoveDir(root.Dirs[0].get(), root);  // with the nodes below it
  EXPECT_EQ(nodes.size(), 2u);
  EXPECT_TRUE(allAlive());

  project->RemoveRoot(&root);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->text, "Pics");
  EXPECT_TRUE(allAlive());

  // Objects the model does not hold leave the tree alone.
  TUnit stranger;
  project->RemoveUnit(&stranger, *project->Roots[0]);
  // One entry for each of the three successful removals, not one per node: nodes below a removed
  // one go along without their own entry.
  EXPECT_EQ(window.tree.removedObjects.size(), 3u);
}

TEST_F(ModelTest, NewRootsGoBeforeTheTemplateRootAndMirrorsFollowTheirRoots) {
  TProjectRoot& web = AddRoot("Web");
  TProjectRoot& templ = AddRoot("Template");
  templ.RootType = 4;
  TProjectRoot& mirror = AddRoot("Mirror");
  mirror.IsMirror = true;
  mirror.MirroredRootId = 0;
  TProjectRoot& templateMirror = AddRoot("Mirror of template");
  templateMirror.IsMirror = true;
  templateMirror.MirroredRootId = 1;

  auto cgi = std::make_unique<TProjectRoot>();
  cgi->RootAlias = "Cgi";
  // The order before is Web 0, Template 1, Mirror 2, Mirror of template 3. Cgi takes position 1
  // and pushes the later roots up by one, so the template's mirror must now refer to 2, while the
  // mirror of Web keeps 0.
  TProjectRoot& added = *project->AddRoot(std::move(cgi), false);
  EXPECT_EQ(project->Roots[1].get(), &added);
  EXPECT_EQ(templ.RootID, 2);
  EXPECT_EQ(project->TemplateRootId, 2);
  EXPECT_EQ(mirror.MirroredRootId, web.RootID);
  EXPECT_EQ(templateMirror.MirroredRootId, templ.RootID);
  for (int i = 0; i < project->NumRoots(); ++i) EXPECT_EQ(project->Roots[i]->RootID, i);

  // A mirror outlives the root it mirrors and gets -1 as its reference. The other references move
  // down with their roots, from 2 to 1.
  project->RemoveRoot(&web);
  EXPECT_EQ(mirror.MirroredRootId, -1);
  EXPECT_EQ(templateMirror.MirroredRootId, 1);
  EXPECT_EQ(project->TemplateRootId, 1);
}
