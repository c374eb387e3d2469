// The look-up, path and list routines of the project model, each with the rules of its own, in
// one table over one small site.
#include <functional>
#include <string>
#include <vector>

#include "project/text/textroutines.h"
#include "tests/project/project_fixture.h"

namespace {

// Look-ups that find nothing return null; turning that into "none" lets the table compare plain
// text.
std::string NameOf(const TDir* dir) { return dir ? dir->Name : "none"; }
std::string NameOf(const TUnit* unit) { return unit ? unit->Name : "none"; }
// A null list gives "none" and an empty list gives an empty text, so a folder that was not found
// differs from one without subfolders.
std::string Joined(const std::vector<std::string>* list) {
  return list ? JoinList(*list, ",") : "none";
}
std::string Flag(bool flag) { return flag ? "yes" : "no"; }

// "\site\": root 0 "Web" (folder www) with the folders docs (subfolders 2024 and old\arch) and
// img, and the files index.html, docs\a.html, docs\2024\b.html and img\logo.gif; root 1 "Pics".
class ProjectLookupTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    TProject& p = NewProject("\\site\\p.bpj");
    // Given without a trailing backslash; the first rule below checks that GetRootDir returns it
    // with one.
    p.SetRootDir("\\site");
    web = AddRoot("Web", "www", 0);
    pics = AddRoot("Pics", "pics", 3);
    docs = p.AddDir(std::make_unique<TDir>(TDir{"docs", {}}), *web);
    p.AddSubDir("2024", *docs, *web);
    p.AddSubDir("old\\arch", *docs, *web);
    img = p.AddDir(std::make_unique<TDir>(TDir{"img", {}}), *web);
    // The order fixes the indexes the rules use: index.html is 0, a.html 1, b.html 2 and logo.gif
    // 3.
    for (const auto& [folder, sub, name] : {std::tuple{"", "", "index.html"},
                                            {"docs", "", "a.html"},
                                            {"docs", "2024", "b.html"},
                                            {"img", "", "logo.gif"}}) {
      auto unit = std::make_unique<TUnit>();
      unit->Name = name;
      unit->Folder = folder;
      unit->SubFolder = sub;
      // The count before adding equals the position the unit is about to take.
      unit->Index = web->NumUnits();
      unit->FullPath = ComputedUnitPath(web->FullFolder, *unit);
      p.AddUnit(std::move(unit), *web);
    }
  }

  TProjectRoot* AddRoot(const std::string& alias, const std::string& dir, int type) {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    root->RootDir = dir;
    root->RootType = type;
    return project->AddRoot(std::move(root), true);
  }

  // These four pointers own nothing. The objects belong to the project and stay valid as long as
  // it keeps them.
  TProjectRoot* web = nullptr;
  TProjectRoot* pics = nullptr;
  TDir* docs = nullptr;
  TDir* img = nullptr;
};

TEST_F(ProjectLookupTest, RoutinesFollowTheirRules) {
  const TProject& p = *project;
  // Has the name of the real img folder but is another object, to show that IndexOfDir compares
  // addresses and not names.
  const TDir foreign{"img", {}};
  struct Rule {
    const char* rule;
    // Each result is computed only when the loop below calls it. The lambdas capture by reference,
    // so the locals they use must live until that loop is done.
    std::function<std::string()> result;
    std::string expected;
  };
  // A folder index of -1 has two meanings here: GetDir finds nothing for it, while BuildUnitPath
  // and UnitExistsInRoot take it as the root itself. Negative root numbers must give an empty
  // answer rather than index into the list.
  const Rule rules[] = {
      {"GetRootDir keeps the trailing backslash", [&] { return p.GetRootDir(); }, "\\site\\"},
      {"GetFileName", [&] { return p.GetFileName(); }, "\\site\\p.bpj"},
      {"GetDirList names the root's folders", [&] { return JoinList(p.GetDirList(0), ","); },
       "docs,img"},
      {"GetDirList of a root that does not exist", [&] { return JoinList(p.GetDirList(7), ","); },
       ""},
      {"GetDirNames", [&] { return JoinList(web->GetDirNames(), ","); }, "docs,img"},
      {"GetDir by index", [&] { return NameOf(p.GetDir(0, 1)); }, "img"},
      {"GetDir with a negative root", [&] { return NameOf(p.GetDir(-1, 0)); }, "none"},
      {"GetDir with a negative folder", [&] { return NameOf(p.GetDir(0, -1)); }, "none"},
      {"IndexOfDir of the root's own folder", [&] { return std::to_string(web->IndexOfDir(img)); },
       "1"},
      {"IndexOfDir of another folder of the same name",
       [&] { return std::to_string(web->IndexOfDir(&foreign)); }, "-1"},
      {"FindDir matches exactly", [&] { return NameOf(p.FindDir(0, "img")); }, "img"},
      {"FindDir minds letter case", [&] { return NameOf(p.FindDir(0, "IMG")); }, "none"},
      {"FindDir of an empty name", [&] { return NameOf(web->FindDir("")); }, "none"},
      {"FindDir with a negative root", [&] { return NameOf(p.FindDir(-1, "img")); }, "none"},
      {"GetSubDirs gives the folder's own list",
       [&] { return Flag(web->GetSubDirs("docs") == &docs->SubDirs); }, "yes"},
      {"GetSubDirList", [&] { return Joined(p.GetSubDirList(0, "docs")); }, "2024,old\\arch"},
      {"GetSubDirList minds letter case", [&] { return Joined(p.GetSubDirList(0, "Docs")); },
       "none"},
      {"GetUnit", [&] { return NameOf(p.GetUnit(0, 2)); }, "b.html"},
      {"GetUnit with a negative root", [&] { return NameOf(p.GetUnit(-1, 0)); }, "none"},
      {"GetUnit with a negative file", [&] { return NameOf(p.GetUnit(0, -1)); }, "none"},
      {"GetRootUnit", [&] { return NameOf(p.GetRootUnit(*web, 3)); }, "logo.gif"},
      {"GetRootUnit with a negative index", [&] { return NameOf(p.GetRootUnit(*web, -1)); },
       "none"},
      {"FindUnitInRoot by the computed place",
       [&] { return NameOf(p.FindUnitInRoot(*web, "\\site\\www\\docs\\a.html")); }, "a.html"},
      {"FindUnitInRoot: a name in another case is another file",
       [&] { return NameOf(p.FindUnitInRoot(*web, "\\site\\www\\docs\\A.HTML")); }, "none"},
      {"BuildUnitPath with folder and subfolder",
       [&] { return web->BuildUnitPath(0, "2024", "b.html"); }, "\\site\\www\\docs\\2024\\b.html"},
      {"BuildUnitPath without a folder", [&] { return web->BuildUnitPath(-1, "", "x.html"); },
       "\\site\\www\\x.html"},
      {"BuildUnitPath without a subfolder", [&] { return web->BuildUnitPath(1, "", "c.gif"); },
       "\\site\\www\\img\\c.gif"},
      {"UnitExists looks at stored paths",
       [&] { return Flag(p.UnitExists(0, 0, "2024", "b.html")); }, "yes"},
      {"UnitExists: a name in another case is another file",
       [&] { return Flag(p.UnitExists(0, 0, "2024", "B.HTML")); }, "no"},
      {"UnitExists of a missing file", [&] { return Flag(p.UnitExists(0, 1, "", "none.gif")); },
       "no"},
      {"UnitExists with a negative root",
       [&] { return Flag(p.UnitExists(-1, 0, "2024", "b.html")); }, "no"},
      {"UnitExistsInRoot of a file in the root itself",
       [&] { return Flag(p.UnitExistsInRoot(*web, -1, "", "index.html")); }, "yes"},
      {"UnitExistsInRoot of another root",
       [&] { return Flag(p.UnitExistsInRoot(*pics, -1, "", "index.html")); }, "no"},
      {"RootHasUnitPath", [&] { return Flag(p.RootHasUnitPath(0, "\\site\\www\\img\\logo.gif")); },
       "yes"},
      {"RootHasUnitPath with a negative root",
       [&] { return Flag(p.RootHasUnitPath(-1, "\\site\\www\\img\\logo.gif")); }, "no"},
      {"GetTypeName",
       [&] {
         // The start value tells whether the call wrote anything: type 3 replaces it, while the
         // unknown type 9 in the next rule leaves it as it was.
         std::string n = "kept";
         pics->GetTypeName(n);
         return n;
       },
       "Binary/IMG"},
      {"GetTypeName of an unknown type",
       [&] {
         TProjectRoot r;
         r.RootType = 9;
         std::string n = "kept";
         r.GetTypeName(n);
         return n;
       },
       "kept"},
      {"ListUnits: the folder's files with their objects",
       [&] {
         // The list covers the subfolders too, so both a.html and b.html appear. ListSubDirUnits
         // with an empty subfolder gives only a.html, the file directly in docs.
         std::string out;
         for (const auto& item : docs->ListUnits(0))
           out += item.Text + "=" + NameOf(item.Object) + ";";
         return out;
       },
       "\\site\\www\\docs\\a.html=a.html;\\site\\www\\docs\\2024\\b.html=b.html;"},
      {"ListUnits of a root that does not exist",
       [&] { return std::to_string(docs->ListUnits(5).size()); }, "0"},
      {"ListSubDirUnits", [&] { return JoinList(docs->ListSubDirUnits(0, "2024"), ","); },
       "\\site\\www\\docs\\2024\\b.html"},
      {"ListSubDirUnits without a subfolder",
       [&] { return JoinList(docs->ListSubDirUnits(0, ""), ","); }, "\\site\\www\\docs\\a.html"},
      {"GetDirPath with folder and subfolder", [&] { return p.GetUnit(0, 2)->GetDirPath(); },
       "docs\\2024\\"},
      {"GetDirPath of a file in the root", [&] { return p.GetUnit(0, 0)->GetDirPath(); }, ""},
  };
  // EXPECT keeps going after a failure, so one run reports every broken rule by its text.
  for (const Rule& r : rules) EXPECT_EQ(r.result(), r.expected) << r.rule;
}

TEST_F(ProjectLookupTest, RenumberingRestoresIdsAndIndexes) {
  // Cleared first because building the site may have set it already; only then does the next check
  // prove that StoreRoot sets it.
  project->Modified = false;
  project->StoreRoot(*web);
  EXPECT_TRUE(project->Modified);

  // The ids are made wrong on purpose, and different from each other, so each renumbering shows
  // exactly what it touched.
  web->RootID = 5;
  pics->RootID = 7;
  // Both numbers of each file become 9, a value no position in this small site has, so an
  // untouched file is easy to tell.
  for (auto& unit : web->Units) unit->Index = unit->RootIndex = 9;
  web->Units[3]->Open = true;
  // The page starts with the same wrong numbers as its file and shares only the full path with it,
  // so the path is what links the two.
  testenv::FakePage& page = window.AddPage(web->Units[3]->FullPath, 9, 9);
  // Files 2 and 3 get their positions as Index and the root's current id, 5, as RootIndex. Files 0
  // and 1 keep 9.
  web->RenumberUnits(2);  // from position 2 only, with this root's id
  EXPECT_EQ(web->Units[1]->Index, 9);
  EXPECT_EQ(web->Units[2]->Index, 2);
  EXPECT_EQ(web->Units[3]->RootIndex, 5);
  EXPECT_EQ(page.unitIndex, 3);  // the open page followed its file
  EXPECT_EQ(page.rootIndex, 5);

  // Starts at position 1, so pics goes from 7 to 1 while web keeps its wrong 5.
  project->RenumberRoots(1);
  EXPECT_EQ(web->RootID, 5);  // before the start
  EXPECT_EQ(pics->RootID, 1);
  // The template root's id has to follow the renumbering, or it would go on naming the old number.
  EXPECT_EQ(project->TemplateRootId, 1);
  // Now web is included and goes from 5 to 0. Its files are renumbered along with it: file 0,
  // which the call from position 2 had skipped, loses its 9.
  project->RenumberRoots(0);
  EXPECT_EQ(web->RootID, 0);
  EXPECT_EQ(web->Units[0]->Index, 0);
  EXPECT_EQ(web->Units[3]->RootIndex, 0);
  // The open page gets the new root number as well, from 5 to 0, without a separate call.
  EXPECT_EQ(page.rootIndex, 0);
}

}  // namespace
