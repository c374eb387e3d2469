#pragma once
// The Options dialog over settings objects of its own and a temporary FTP folder.
#include <gtest/gtest.h>

#include <memory>

#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "site/options/prefform.h"

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A server file in the FTP folder with the given text; its full path.
  std::string WriteServer(const std::string& name, const std::string& text);

  std::unique_ptr<TAppOnwer> owner;
  std::unique_ptr<TSysUser> sys;
  std::unique_ptr<TCurrentUser> user;
  std::unique_ptr<TPrefForm> form;
};
