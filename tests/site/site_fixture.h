#pragma once
// Fixture of the publishing tests: a recording main window, fresh user settings, and a project
// with one root over a site folder that tests fill file by file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "project/model/projectmodel.h"
#include "project/settings/sysuser.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/test_env.h"

class TFTPWizForm;

class SiteTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The project (current) with one root "www" below a fresh project folder.
  TProjectRoot& MakeSite();
  // MakeSite with the root to upload and no upload yet.
  TProjectRoot& MakeUploadSite();
  // Adds a file of the root to the project without writing it (the disk may hold it under
  // another letter case or in other bytes).
  TUnit& AddListed(const std::string& folder, const std::string& subFolder,
                   const std::string& name);
  // Writes a file of the root and adds it to the project.
  TUnit& AddFile(const std::string& folder, const std::string& subFolder, const std::string& name,
                 const std::string& bytes, int typeId = 0, const std::string& chmod = "");
  // Adds an upload root below the project folder (dir "" makes no folder).
  TProjectRoot* AddRoot(const std::string& alias, const std::string& dir);
  // The upload wizard, listed, whose work windows give up on a silent server within seconds
  // (site_fixture_wizard.cpp).
  std::unique_ptr<TFTPWizForm> Wizard();
  // The root's folder as a native path.
  std::string NativeRoot() const;

  testenv::FakeMainWindow window;
  TSysUser sysUser;
  std::unique_ptr<TProject> project;
  TProjectRoot* root = nullptr;
};

// Bytes that the binary test takes for a picture.
std::string PictureBytes(size_t size);
