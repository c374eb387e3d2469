#pragma once
// The user's private notes, which no write of the program may reach, and another local user who
// swaps a link to them in and out at a name the program writes, as fast as a process can.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/other_user.h"
#include "tests/support/stranger_folder.h"

namespace testenv {

// A 0600 file of the user's alone in a fresh folder of its own.
class PrivateNotes {
 public:
  static constexpr const char* kText = "the user's private notes";
  void Make(const std::string& folderName);  // fails the test where it cannot
  // The notes as they were (text, inode, time), and nothing else beside them.
  void ExpectUntouched() const;
  const std::string& Path() const { return path_; }  // native
  const std::string& Home() const { return home_; }  // native, with a trailing "/"

 private:
  std::string home_, path_;
  struct stat before_ {};
};

// The other user keeps the file at the name aside, puts a link to the target there and puts the
// file back, over and over, while the program writes there.
class LinkSwapping {
 public:
  LinkSwapping(const std::string& name, const std::string& target);  // native paths
  ~LinkSwapping();
  bool Started() const { return other_->Started(); }
  const std::string& Why() const { return other_->Why(); }

  struct Race {
    bool ran = false;  // the other side swapped until told to stop
    int swaps = 0, writes = 0, failed = 0;
  };
  // Calls write(n) over and over while the other user swaps, until both did at least as many as
  // asked or the time is out; a failed write must say why.
  Race Around(int swaps, int writes, int milliseconds, const std::function<bool(int n)>& write);

 private:
  struct Counts;
  Counts* counts_;
  std::string name_, aside_, link_;
  std::unique_ptr<OtherUser> other_;
};

// A team folder (0777, as a shared folder is) and, apart from it, the user's private notes; the
// test is skipped where no other user can be played.
class TeamAndNotes : public testing::Test {
 protected:
  void SetUp() override;

  std::unique_ptr<StrangerFolder> shared;
  std::string team;  // native, with a trailing "/"
  PrivateNotes notes;
};

}  // namespace testenv
