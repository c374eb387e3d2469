/*
 * Checks how mirrors are made, edited and reloaded, and how roots are removed with their mirrors
 * and files. The fixture builds a real project on disk and makes it the current one; the tests
 * then drive the mirror dialog, the removal commands or a launcher and look at the root list, the
 * stored root numbers, the files and the messages shown. Root order is the state that ties it
 * together: RootID, MirroredRootId and TemplateRootId are positions in the list, so an insertion
 * or a removal must renumber them. Dialog answers are scripted before a command runs, because the
 * command asks while it is running.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include <unistd.h>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"
#include "site/launchers.h"
#include "site/mirror/mirrorform.h"
#include "site/newroot/newrootform.h"
#include "site/roots/rootremoval.h"
#include "tests/site/newproject_fixture.h"

namespace {

// A project "Site" with roots built by AddRoot, each over a folder of its alias.
class RootCommandsTest : public NewProjectTest {
 protected:
  void SetUp() override {
    NewProjectTest::SetUp();
    folder = testenv::FreshDir("rootcmds");
    project = std::make_unique<TProject>("Site", "Ann Lee", folder + "site.bpj",
                                         "http://site.example/", true);
    project->SetRootDir(folder);
    // The dialog and the removal commands are given no project, so the one they should work on is
    // set here. This is a plain pointer; the fixture keeps ownership.
    Program().CurrentProject = project.get();
  }
  void TearDown() override {
    project.reset();
    NewProjectTest::TearDown();
  }
  TProjectRoot& AddRoot(const std::string& alias, int type, bool mirror = false) {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    // A mirror has no folder of its own, so its RootDir stays empty and no directory is made for
    // it below.
    root->RootDir = mirror ? "" : alias;
    root->RootType = type;
    root->IsMirror = mirror;
    // Only the template root, type 4, starts as not uploaded.
    root->Uploaded = type != 4;
    // Roots go before the template root once there is one.
    const bool hasTemplate = std::any_of(project->Roots.begin(), project->Roots.end(),
                                         [](const auto& r) { return r->RootType == 4; });
    // True puts the root at the end, false before the template root. With site, Templates and a
    // mirror in the list, a new "cgi" gets false and lands at position 1, moving the template root
    // to 2 and the mirror to 3. The template root itself is added while there is none yet, so it
    // goes to the end.
    TProjectRoot* added = project->AddRoot(std::move(root), mirror || !hasTemplate);
    if (!mirror) ForceDirectories(added->FullFolder);
    if (type == 4) project->TemplateRootId = added->RootID;
    return *added;
  }
  // Writes a file below the root (folder may be empty) and adds it to the project.
  TUnit& AddFile(TProjectRoot& root, const std::string& dir, const std::string& name) {
    std::string place = IncludeTrailingBackslash(root.FullFolder);
    if (!dir.empty()) {
      // The TDir is registered once per name; a second file in the same folder reuses it.
      if (!root.FindDir(dir)) {
        auto d = std::make_unique<TDir>();
        d->Name = dir;
        project->AddDir(std::move(d), root);
      }
      place += dir + "\\";
      ForceDirectories(place);
    }
    return AddOutsideFile(root, dir, place + name);
  }
  // Registers a unit whose path need not lie below the root: dir is only the folder recorded in
  // the unit, while path decides where the bytes are written. AddFile ends here too, with a path
  // it built inside the root.
  TUnit& AddOutsideFile(TProjectRoot& root, const std::string& dir, const std::string& path) {
    EXPECT_TRUE(WriteFileBytes(path, "<p>x</p>"));
    auto unit = std::make_unique<TUnit>();
    unit->Name = ExtractFileName(path);
    unit->Folder = dir;
    unit->FullPath = path;
    unit->RootIndex = root.RootID;
    // The count is taken before the unit is added, so the first unit of a root gets 0.
    unit->Index = root.NumUnits();
    return *project->AddUnit(std::move(unit), root);
  }
  std::vector<std::string> Aliases() const {
    std::vector<std::string> aliases;
    for (const auto& root : project->Roots) aliases.push_back(root->RootAlias);
    return aliases;
  }

  std::string folder;
  std::unique_ptr<TProject> project;
};

TEST_F(RootCommandsTest, NewMirrorGoesAfterTheTemplateRootAndSurvivesSaveAndReload) {
  TProjectRoot& www = AddRoot("site", 0);
  AddRoot("Templates", 4);
  TMirrorForm form(nullptr);
  // Fills in the alias from the root's own and selects that root in the box, as the two checks
  // below show.
  form.PresetFor(www);
  EXPECT_EQ(form.AliasEd->text(), QString::fromUtf8("Зеркало для site"));
  EXPECT_EQ(form.RootBox->currentText(), "site");
  form.URLEd->setText("http://mirror.example/");
  form.CharsetBox->setCurrentText("KOI8-R");
  form.AddCharsetChk->setChecked(true);
  form.ConvertChk->setChecked(true);
  // Stands in for a visit to the FTP dialog: the form keeps these settings and copies them to the
  // mirror on OK.
  form.FFtpInfo.FTPServer = "ftp.mirror.example";
  form.OkBtnClick();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  ASSERT_EQ(project->NumRoots(), 3);
  const TProjectRoot& mirror = *project->Roots[2];
  EXPECT_TRUE(mirror.IsMirror);
  EXPECT_EQ(mirror.MirroredRootId, 0);
  EXPECT_EQ(mirror.Decoration.AddCharset, 2);
  EXPECT_TRUE(mirror.Decoration.ConvertOnFtp);
  EXPECT_EQ(mirror.Decoration.CodePage, CharsetToCodePage("KOI8-R"));
  EXPECT_EQ(mirror.FTP.FTPServer, "ftp.mirror.example");
  EXPECT_TRUE(mirror.Uploaded);
  // The mirror was added behind the template root, so the template root keeps position 1.
  EXPECT_EQ(project->TemplateRootId, 1);
  ASSERT_FALSE(window.tree.Nodes().empty());
  EXPECT_EQ(window.tree.Nodes().back()->imageIndex, 21);
  EXPECT_EQ(window.tree.Nodes().back()->object, &mirror);

  // A following new root goes before the template root; the mirror still names "site".
  AddRoot("cgi", 1);
  EXPECT_EQ(Aliases(), (std::vector<std::string>{"site", "cgi", "Templates",
                                                 std::string("Зеркало для site")}));
  // "cgi" took position 1, so the template number rises from 1 to 2. "site" stays at 0, in front
  // of the insertion, and so the mirror's MirroredRootId does not change.
  EXPECT_EQ(project->TemplateRootId, 2);
  EXPECT_EQ(project->Roots[3]->MirroredRootId, 0);

  ASSERT_TRUE(project->SaveProjectFile(project->FileName));
  auto loaded = Load(project->FileName);
  // The edit below works on the fixture's project again, whichever one is current after the load.
  Program().CurrentProject = project.get();
  ASSERT_EQ(loaded->NumRoots(), 4);
  EXPECT_EQ(loaded->TemplateRootId, 2);
  const TProjectRoot& reloaded = *loaded->Roots[3];
  EXPECT_TRUE(reloaded.IsMirror);
  EXPECT_EQ(reloaded.MirroredRootId, 0);
  EXPECT_EQ(reloaded.RootURL, "http://mirror.example/");
  EXPECT_EQ(reloaded.Decoration.AddCharset, 2);
  EXPECT_TRUE(reloaded.Decoration.ConvertOnFtp);
  EXPECT_EQ(reloaded.FTP.FTPServer, "ftp.mirror.example");

  // Reopened, both upload boxes show on; OK without the FTP dialog keeps the settings. (The
  // recorded tree's nodes are no tree items: the edit must not find one to rename.)
  window.tree.Clear();
  TMirrorForm edit(project->Roots[3].get());
  EXPECT_TRUE(edit.AddCharsetChk->isChecked());
  EXPECT_TRUE(edit.ConvertChk->isChecked());
  EXPECT_EQ(edit.RootBox->currentText(), "site");
  edit.OkBtnClick();
  EXPECT_EQ(project->Roots[3]->FTP.FTPServer, "ftp.mirror.example");
}

TEST_F(RootCommandsTest, MirrorNeedsARootAndNeverMirrorsAMirror) {
  TProjectRoot& www = AddRoot("site", 0);
  // Set to differ from the value AddRoot gives, so that the last check can tell a copied flag from
  // a default.
  www.Uploaded = false;
  AddRoot("Templates", 4);
  AddRoot("Old mirror", 0, true).MirroredRootId = 0;
  TMirrorForm form(nullptr);
  EXPECT_EQ(form.RootBox->findText("Old mirror"), -1);
  // No root was preset or chosen, so OK must report it and leave the dialog unaccepted. The same
  // form is then used again with a root selected.
  form.OkBtnClick();
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(testenv::Desktop().shown.back().text, std::string("Ни один из корней не выбран"));
  form.RootBox->setCurrentIndex(form.RootBox->findText("site"));
  form.OkBtnClick();
  ASSERT_EQ(project->NumRoots(), 4);
  EXPECT_FALSE(project->Roots[3]->Uploaded);  // follows the mirrored root's flag
}

TEST_F(RootCommandsTest, RemoveGuardCountsRootsThatAreNeitherMirrorNorTemplate) {
  struct Case {
    const char* layout;  // w: web root, t: template root, m: mirror of the first root
    int removed;
    bool allowed;
  };
  // A mirror may go at any time and the template root never. A web root may go only if another
  // remains: in "wtm" root 0 is refused, since the mirror and the template root do not count,
  // while in "wwt" root 0 is allowed because root 1 is left.
  const Case cases[] = {{"wt", 0, false}, {"wt", 1, false},  {"wtm", 0, false}, {"wtm", 2, true},
                        {"wwt", 0, true}, {"wwt", 2, false}, {"wwtm", 1, true}};
  for (const Case& c : cases) {
    TProject p("p", "", "", "", true);
    for (const char* k = c.layout; *k; ++k) {
      auto root = std::make_unique<TProjectRoot>();
      root->RootType = *k == 't' ? 4 : 0;
      root->IsMirror = *k == 'm';
      root->MirroredRootId = *k == 'm' ? 0 : -1;
      // Appending each root keeps the letter's place in layout equal to its index in Roots, which
      // removed relies on.
      p.AddRoot(std::move(root), true);
    }
    EXPECT_EQ(CanRemoveRoot(p, *p.Roots[c.removed]), c.allowed) << c.layout << c.removed;
  }
}

// Closing an open page writes it; the root's files still go, outside files stay on disk.
class ClosingShell : public FakeShell {
 public:
  ClosingShell(testenv::FakeMainWindow& window, const TUnit& open)
      : FakeShell(window), open(open) {}
  // The result is only a non-null token meaning that the page is open. It points to no real editor
  // and must not be dereferenced; ClosePage ignores it.
  TMyEdit* EditorOfUnit(const TUnit& unit) const override {
    return &unit == &open ? reinterpret_cast<TMyEdit*>(const_cast<TUnit*>(&open)) : nullptr;
  }
  // Writes the file anew on closing. If the removal deleted files first and closed pages
  // afterwards, the page's file would be back on disk and the test would fail.
  bool ClosePage(TMyEdit*, bool ask, bool discard) override {
    closed.push_back({ask, discard});
    return WriteFileBytes(open.FullPath, "edited");
  }
  const TUnit& open;
  // One {ask, discard} pair for each call, in order.
  std::vector<std::pair<bool, bool>> closed;
};

TEST_F(RootCommandsTest, RemovingARootWithFilesTakesItsMirrorsAndInsideFiles) {
  AddRoot("site", 0);
  TProjectRoot& cgi = AddRoot("cgi", 1);
  AddRoot("Templates", 4);
  AddRoot("cgi mirror", 0, true).MirroredRootId = cgi.RootID;
  AddRoot("site mirror", 0, true).MirroredRootId = 0;
  // The paths are copied because cgi and its units must not be read once the root is removed.
  const std::string cgiFolder = cgi.FullFolder;
  const TUnit& page = AddFile(cgi, "bin", "run.cgi");
  const std::string pagePath = page.FullPath;
  const std::string topPath = AddFile(cgi, "", "top.cgi").FullPath;
  const std::string outside = folder + "shared.cgi";
  AddOutsideFile(cgi, "", outside);
  ClosingShell closing(window, page);

  // The one scripted answer is used by the first call, which must change nothing. The second call
  // finds no scripted answer left and goes through.
  testenv::Desktop().answers = {desktop::mrNo};
  RemoveRootAsked(cgi);
  EXPECT_EQ(project->NumRoots(), 5);
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            std::string("Удалить корень \"cgi\"\n и все входящие файлы?"));

  RemoveRootAsked(cgi);
  EXPECT_EQ(Aliases(), (std::vector<std::string>{"site", "Templates", "site mirror"}));
  // The list was site, cgi, Templates, cgi mirror, site mirror. Without cgi and its mirror the
  // template root moves from 2 to 1, while "site" stays at 0 and its mirror still points there.
  EXPECT_EQ(project->TemplateRootId, 1);
  EXPECT_EQ(project->Roots[2]->MirroredRootId, 0);
  // The open page is closed exactly once, without a question and without throwing away its text.
  EXPECT_EQ(closing.closed, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_FALSE(FileExists(pagePath));
  EXPECT_FALSE(FileExists(topPath));
  EXPECT_TRUE(FileExists(outside));
  EXPECT_FALSE(DirectoryExists(cgiFolder));
  EXPECT_EQ(window.tree.removedObjects.size(), 2u);  // the mirror's node and the root's
}

TEST_F(RootCommandsTest, RemovingARootWithoutFilesKeepsItsFolder) {
  AddRoot("site", 0);
  TProjectRoot& cgi = AddRoot("cgi", 1);
  AddRoot("Templates", 4);
  const std::string cgiFolder = cgi.FullFolder;
  // With no units in the root the question does not mention files, and the folder is left on disk
  // although it is empty.
  RemoveRootAsked(cgi);
  EXPECT_EQ(testenv::Desktop().shown.back().text, std::string("Удалить корень \"cgi\"?"));
  EXPECT_EQ(Aliases(), (std::vector<std::string>{"site", "Templates"}));
  EXPECT_TRUE(DirectoryExists(cgiFolder));

  // "site" is now the last root that is neither mirror nor template, the "wt" case of the guard
  // test, so a message replaces the question.
  RemoveRootAsked(*project->Roots[0]);
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            std::string("Невозможно удалить этот корень"));
  EXPECT_EQ(project->NumRoots(), 2);
}

TEST_F(RootCommandsTest, RemoveMirrorRefusesOtherRoots) {
  AddRoot("site", 0);
  AddRoot("Templates", 4);
  AddRoot("m", 0, true).MirroredRootId = 0;
  // The mirror command turns down an ordinary root with the same message as the guard; the mirror
  // at position 2 is then removed after a question.
  RemoveMirrorAsked(*project->Roots[0]);
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            std::string("Невозможно удалить этот корень"));
  RemoveMirrorAsked(*project->Roots[2]);
  EXPECT_EQ(testenv::Desktop().shown.back().text, std::string("Удалить корень m?"));
  EXPECT_EQ(Aliases(), (std::vector<std::string>{"site", "Templates"}));
}

TEST_F(RootCommandsTest, CreateMirrorLauncherPresetsTheChosenRoot) {
  RegisterSiteLaunchers();
  TProjectRoot& www = AddRoot("site", 0);
  AddRoot("Templates", 4);
  QString alias;
  // Runs in place of the modal dialog: it reads the preset alias while the form still exists, then
  // cancels, so the project keeps its two roots.
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    alias = static_cast<TMirrorForm&>(dialog).AliasEd->text();
    return int(desktop::mrCancel);
  });
  TLaunchPlace place;
  place.Root = &www;
  Launchers()["CreateMirror"](place);
  EXPECT_EQ(alias, QString::fromUtf8("Зеркало для site"));
  EXPECT_EQ(project->NumRoots(), 2);
}

// The mirror dialog refuses an alias another root or mirror has (case counts), in a new mirror
// and in an edited one; an edited mirror keeps its own.
TEST_F(RootCommandsTest, LastDataTheMirrorDialogRefusesAnotherRootsAlias) {
  TProjectRoot& www = AddRoot("site", 0);
  AddRoot("Templates", 4);
  TProjectRoot& old = AddRoot("Old mirror", 0, true);
  old.MirroredRootId = www.RootID;
  // "Site" differs from "site" only in case and is accepted. In an edit "Old mirror" is the
  // mirror's own alias and passes, though the same text is refused for a new mirror.
  const struct Case {
    bool edit;
    const char* alias;
    bool refused;
  } cases[] = {{false, "site", true},       {false, "Templates", true}, {false, "Old mirror", true},
               {false, "Site", false},      {true, "site", true},       {true, "Templates", true},
               {true, "Old mirror", false}, {true, "Renamed", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit ? "edit " : "new ") + c.alias);
    // Puts back what an accepted case leaves behind, a changed alias or a fourth root, so that
    // each case starts from the same three roots.
    old.RootAlias = "Old mirror";
    while (project->NumRoots() > 3) project->RemoveRoot(project->Roots.back().get());
    testenv::Desktop().Clear();
    TMirrorForm form(c.edit ? &old : nullptr);
    // Chooses a root in new and edited forms alike, so that only the alias can be the reason for a
    // refusal.
    form.PresetFor(www);
    form.AliasEd->setText(c.alias);
    form.OkBtnClick();
    EXPECT_EQ(form.result() == QDialog::Accepted, !c.refused);
    // Reads as (refused or edit) ? 3 : 4, so only an accepted new mirror adds a root.
    EXPECT_EQ(project->NumRoots(), c.refused || c.edit ? 3 : 4);
    if (c.refused) {
      ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
      EXPECT_EQ(testenv::Desktop().shown[0].text, "Корень с указанным именем уже существует!"_w);
      EXPECT_EQ(old.RootAlias, "Old mirror");
    } else {
      EXPECT_TRUE(testenv::Desktop().shown.empty());
      EXPECT_EQ(project->Roots.back()->RootAlias, c.alias);
    }
  }
}

// Inside or outside is where the disk puts a file: a name that climbs out with "..", or a
// folder link pointing out of the root, reaches the user's own files, which stay.
class OwnedOnlyRootRemoval : public RootCommandsTest {};

TEST_F(OwnedOnlyRootRemoval, FilesReachedByDotDotOrAFolderLinkStay) {
  AddRoot("site", 0);
  TProjectRoot& cgi = AddRoot("cgi", 1);
  AddRoot("Templates", 4);
  const std::string elsewhere = testenv::FreshDir("owned-root-elsewhere");
  // The link has to exist before AddFile writes to "linked": far.cgi is then stored through it and
  // really lies in elsewhere, although its path starts with the root's folder.
  ASSERT_EQ(symlink(files::ToNative(elsewhere).c_str(),
                    files::ToNative(IncludeTrailingBackslash(cgi.FullFolder) + "linked").c_str()),
            0);
  const std::string inside = AddFile(cgi, "", "in.cgi").FullPath;
  AddFile(cgi, "linked", "far.cgi");
  // The path begins with the root's folder too, but ".." leads back to the project folder, where
  // climbed.cgi is written. A comparison of path beginnings would take it for a file of the root.
  AddOutsideFile(cgi, "", IncludeTrailingBackslash(cgi.FullFolder) + "..\\climbed.cgi");
  testenv::Desktop().answers = {desktop::mrYes};
  RemoveRootAsked(cgi);
  EXPECT_EQ(Aliases(), (std::vector<std::string>{"site", "Templates"}));
  EXPECT_FALSE(FileExists(inside));
  EXPECT_TRUE(FileExists(elsewhere + "far.cgi"));
  EXPECT_TRUE(FileExists(folder + "climbed.cgi"));
}

}  // namespace
