/*
 * Sets up and clears away the world the shell tests run in: a small site on disk with its saved
 * project, an emptied settings store, and real main windows started on top. MakeFixtureSite builds
 * the site through AddSiteFile and hands back only paths, so tests open it from the project file.
 * Setup goes from the store to the site to the window, and teardown frees the window before the
 * base class resets the shared Launchers() and Program().
 */
#include "tests/shell/shell_fixture.h"

#include <QAction>
#include <QDialog>
#include <QDir>

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/projtree.h"
#include "shellapi/shellservices.h"
#include "site/fileprop/filepropform.h"
#include "tests/support/test_env.h"

namespace shelltest {

std::unique_ptr<TProjectRoot> NewSiteRoot(const std::string& alias, int type,
                                          const std::string& dir) {
  auto root = std::make_unique<TProjectRoot>();
  root->RootAlias = alias;
  root->RootType = type;
  root->RootDir = dir;
  return root;
}

std::string AddSiteFile(TProject& project, TProjectRoot& root, const std::string& folder,
                        const std::string& subFolder, const std::string& name, int typeId,
                        const std::string& bytes) {
  auto unit = std::make_unique<TUnit>();
  unit->Name = name;
  unit->Folder = folder;
  unit->SubFolder = subFolder;
  unit->UnitType.TypeId = typeId;
  // Counted before the unit is added and per root, so the first file of each root takes the same
  // index.
  unit->Index = root.NumUnits();
  unit->RootIndex = root.RootID;
  // The path is worked out from the unit itself, so its name and folders have to be filled in
  // first.
  unit->FullPath = ComputedUnitPath(root.FullFolder, *unit);
  EXPECT_TRUE(ForceDirectories(ExtractFilePath(unit->FullPath)));
  EXPECT_TRUE(WriteFileBytes(unit->FullPath, bytes));
  // The local pointer is empty after the move, so the path is read from the unit that AddUnit
  // returns.
  return project.AddUnit(std::move(unit), root)->FullPath;
}

std::string IndexBytes() {
  return "<html>\r\n<body>\r\n<p>"_w + "Привет, мир"_w +
         "</p>\r\n<p>one two three four five six seven eight nine ten eleven</p>\r\n"
         "</body>\r\n</html>\r\n";
}

std::string StyleBytes() { return "body {\n  color: red;\n}\n"; }

std::string NotesBytes() { return "Цена ¬\r\nвторая строка\r\n"_w; }

FixtureSite MakeFixtureSite(const std::string& name) {
  FixtureSite site;
  site.dir = testenv::FreshDir(name);
  site.project = site.dir + "site.bpj";
  // The model reads the current user's options while it builds; none is running here.
  TProject project("Site", "Ann", site.project, "http://example.org/", true);
  project.SetRootDir(site.dir);
  // The project takes over the root; the references to roots and folders here hold only while the
  // local project lives.
  TProjectRoot& web = *project.AddRoot(NewSiteRoot("WWW", 0, "www"), true);
  TProjectRoot& templates = *project.AddRoot(NewSiteRoot("Templates", 4, "templates"), true);
  project.TemplateRootId = 1;
  TDir& css = *project.AddDir(std::make_unique<TDir>(TDir{"css", {}}), web);
  project.AddSubDir("print", css, web);
  site.index = AddSiteFile(project, web, "", "", "index.html", 0, IndexBytes());
  site.style = AddSiteFile(project, web, "css", "", "main.css", 1, StyleBytes());
  site.print = AddSiteFile(project, web, "css", "print", "print.css", 1, "p {}\r\n");
  site.notes = AddSiteFile(project, web, "", "", "notes.txt", 10, NotesBytes());
  site.logo = AddSiteFile(project, web, "", "", "logo.gif", 11, "GIF89a");
  site.page = AddSiteFile(project, templates, "", "", "page.html", 0, "<p>page</p>\r\n");
  // Saved last, so the file covers the roots, folders and files added above. The project object
  // ends with this function.
  EXPECT_TRUE(project.SaveProjectFile(""));
  return site;
}

// The name Site has to match the one MakeFixtureSite gives the project. With "index.html" as
// unsavedPages a second line naming it follows the question; with an empty string there is no line
// break either.
std::string SiteCloseQuestion(const FixtureSite& site, const std::string& unsavedPages) {
  return "Сохранить изменения в проекте Site ("_w +
         std::string(files::ToNative(site.project)) + ")?" +
         (unsavedPages.empty() ? "" : "\n" + "Не сохранены страницы: "_w + unsavedPages);
}

// Clears before the test as well as after it, so leftovers of an interrupted run do not reach the
// next window.
void ShellTest::SetUp() {
  ForgetSettings();
  Launchers().clear();
}

void ShellTest::TearDown() {
  Launchers().clear();
  SetClockForTesting({});
  ForgetSettings();
}

void SiteTest::SetUp() {
  ShellTest::SetUp();
  // The folder is named after the running test, without its suite.
  site = MakeFixtureSite(testing::UnitTest::GetInstance()->current_test_info()->name());
  form = Start({site.project});
  // A fatal failure here keeps the test body from running, but TearDown still runs.
  ASSERT_NE(Program().CurrentProject, nullptr);
}

void SiteTest::TearDown() {
  // Needs a live window: a test that closed form successfully through Close has to put another one
  // there before it ends.
  DropPages(*form);
  form.reset();
  ShellTest::TearDown();
}

// Compares whole captions and gives null when none is equal.
QTreeWidgetItem* SiteTest::Node(const std::string& caption) const {
  for (QTreeWidgetItem* node : form->Tree()->AllNodes())
    if (TProjTree::Caption(node) == caption) return node;
  return nullptr;
}

// Clears three places that outlive a window: registry keys of the user and the machine, files in
// the user data folder, and the state in memory. Call it with no main window alive, since
// Program() is replaced as a whole.
void ForgetSettings() {
  TRegistry user(RegRoot::CurrentUser);
  for (const char* key : {"\\Software\\Quorvane", "\\Software\\QVN"}) user.DeleteKey(key);
  TRegistry machine(RegRoot::LocalMachine);
  for (const char* key : {"\\SOFTWARE\\Quorvane", "\\SOFTWARE\\QVN"}) machine.DeleteKey(key);
  // The user's copy of the profiles folder: the profiles, the file types and each profile's
  // histories.
  QDir(QString::fromStdString(files::ToNative(files::UserDataDir() + "init"))).removeRecursively();
  for (const char* name : {"packages\\defpkg.ini", "packages\\text.bpk"})
    DeleteFile(files::UserDataDir() + name);
  Program() = TProgramState{};
}

namespace {

// The start work finishes after show() has returned, so this waits for StartDone. Running out of
// time is recorded as a failure, yet the caller still gets its window.
void ShowAndWaitForStart(TMainForm& form) {
  form.show();
  EXPECT_TRUE(testenv::WaitFor([&form] { return form.Life().StartDone(); }));
}

}  // namespace

std::unique_ptr<TMainForm> ShellTest::Start(const std::vector<std::string>& arguments) {
  auto form = std::make_unique<TMainForm>(arguments);
  // Sized before it is shown, so tests begin with the same layout; StartAtOwnSize leaves this step
  // out.
  form->resize(900, 600);
  ShowAndWaitForStart(*form);
  return form;
}

std::unique_ptr<TMainForm> ShellTest::StartAtOwnSize() {
  auto form = std::make_unique<TMainForm>(std::vector<std::string>{});
  ShowAndWaitForStart(*form);
  return form;
}

bool ShellTest::Close(std::unique_ptr<TMainForm>& form) {
  // close() gives false when the window refuses the close event; the caller then keeps the window.
  const bool closed = form->close();
  if (closed) form.reset();
  return closed;
}

std::unique_ptr<TMainForm> ShellTest::StartWithoutPages() {
  auto form = Start();
  DropPages(*form);
  return form;
}

void SiteTest::Properties(const std::string& caption, std::function<void(TFilePropForm&)> edit) {
  // The answer is queued before the click because the dialog is modal and runs inside DirectClick.
  // The dialog's own result, set by the button that edit presses, becomes the answer.
  testenv::Desktop().modalAnswers.push_back([edit](QDialog& dialog) {
    edit(static_cast<TFilePropForm&>(dialog));
    return dialog.result();
  });
  // The menu node comes first, so that the states are refreshed for this file before the action is
  // clicked.
  form->Tree()->MenuNode = Node(caption);
  form->UpdateMenuStates();
  form->Action("UnitInfo1")->DirectClick();
  // An answer still queued means the dialog never opened.
  EXPECT_TRUE(testenv::Desktop().modalAnswers.empty());
}

void PagelessShellTest::SetUp() {
  ShellTest::SetUp();
  form = StartWithoutPages();
}

void PagelessShellTest::TearDown() {
  DropPages(*form);
  form.reset();
  ShellTest::TearDown();
}

// Takes page 0 each time because the remaining pages move down: three pages go in three passes.
// The loop relies on each ClosePage lowering the count.
void DropPages(TMainForm& form) {
  while (form.PageCount() > 0) form.ClosePage(form.PageEditor(0), false, true);
}

}  // namespace shelltest
