/*
 * Gives each publishing test a clean global program state and builds the project it works on.
 * SetUp points the program at the fixture's own window and user settings, and TearDown takes those
 * pointers away again while both objects still exist. MakeSite or MakeUploadSite has to run before
 * the helpers that add files or roots, since these work through the project and root pointers it
 * sets.
 */
#include "tests/site/site_fixture.h"

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "project/programstate.h"
#include "project/settings/windowopt.h"

void SiteTest::SetUp() {
  // The reset comes first: done after the assignments below, it would wipe the pointers they set.
  Program() = TProgramState{};
  Program().MainWindow = &window;
  Program().SysUser = &sysUser;
  // The fake window reports a unit's place straight from the unit's own indexes, so a test that
  // sets these decides what the window answers.
  window.unitPlace = [](const TUnit& unit) { return std::make_pair(unit.Index, unit.RootIndex); };
}

void SiteTest::TearDown() {
  Program() = TProgramState{};
  // What the test stored, such as a window's place and folder, is not the next one's.
  TRegistry(RegRoot::CurrentUser).DeleteKey(kUserKey);
}

TProjectRoot& SiteTest::MakeSite() {
  const std::string folder = testenv::FreshDir("site");
  project = std::make_unique<TProject>("Site", "", folder + "site.bpj", "", false);
  project->SetRootDir(folder);
  Program().CurrentProject = project.get();
  auto made = std::make_unique<TProjectRoot>();
  made->RootAlias = "WWW";
  made->RootDir = "www";
  // The project owns the root from here on; the fixture keeps a plain pointer that is valid as
  // long as the project lives.
  root = project->AddRoot(std::move(made), true);
  ForceDirectories(root->FullFolder);
  // Building the site is not a change of the project: with the flag cleared, a test sees just the
  // changes its own actions make.
  project->Modified = false;
  return *root;
}

TProjectRoot& SiteTest::MakeUploadSite() {
  MakeSite();
  root->Uploaded = true;
  project->LastFTP = 0;
  return *root;
}

TUnit& SiteTest::AddListed(const std::string& folder, const std::string& subFolder,
                           const std::string& name) {
  auto unit = std::make_unique<TUnit>(EncodeDate(2020, 1, 1));
  unit->Name = name;
  unit->Folder = folder;
  unit->SubFolder = subFolder;
  unit->RootIndex = root->RootID;
  // The count is taken before the unit is added, so it is the unit's coming position: the first
  // file gets 0, the second 1.
  unit->Index = root->NumUnits();
  unit->FullPath = ComputedUnitPath(root->FullFolder, *unit);
  TUnit* added = project->AddUnit(std::move(unit), *root);
  project->Modified = false;
  return *added;
}

TUnit& SiteTest::AddFile(const std::string& folder, const std::string& subFolder,
                         const std::string& name, const std::string& bytes, int typeId,
                         const std::string& chmod) {
  TUnit& unit = AddListed(folder, subFolder, name);
  unit.UnitType.TypeId = typeId;
  unit.Chmod = chmod;
  // The folder must exist before the write, as a file such as a/b/deep.htm may be the first one in
  // its folder.
  ForceDirectories(ExtractFilePath(unit.FullPath));
  EXPECT_TRUE(WriteFileBytes(unit.FullPath, bytes));
  project->Modified = false;
  return unit;
}

TProjectRoot* SiteTest::AddRoot(const std::string& alias, const std::string& dir) {
  auto made = std::make_unique<TProjectRoot>();
  made->RootAlias = alias;
  made->RootDir = dir;
  made->Uploaded = true;
  TProjectRoot* added = project->AddRoot(std::move(made), true);
  if (!dir.empty()) ForceDirectories(added->FullFolder);
  return added;
}

std::string SiteTest::NativeRoot() const { return files::ToNative(root->FullFolder); }

std::string PictureBytes(size_t size) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The shifted term keeps the bytes from repeating every 256: index 8 gives 0x18, index 32 gives
  // 0x61. A size below 8 still returns the whole 8-byte PNG signature.
  for (size_t i = bytes.size(); i < size; ++i) bytes += char((i * 131) ^ (i >> 5));
  return bytes;
}
