// Recovery files: private, written whole or not at all whatever moment a kill comes, checked
// before their text is given back (a damaged one is set aside, never read half), and those of a
// run that still lives left alone, also when another process has its pid.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/recoveryfiles.h"
#include "tests/support/test_env.h"

extern char** environ;

namespace {

using recovery::TKeptPage;
using recovery::TLeftText;
using recovery::TRecoveryStore;

constexpr const char* kRole = "BP_WORKSURVIVES_ROLE";
constexpr int kReadyFd = 3;
const std::string kTextA = "<p>Łódź, Казань, 한국어 🇹🇷</p>\r\n\r\nсохранённый текст\n";
const std::string kTextB = std::string(300000, 'b') + "\nновый текст целиком";

std::string Folder(const std::string& name) {
  return files::ToNative(testenv::FreshDir(name)) + "recovery";
}

recovery::TFillText Pieces(const std::string& text, size_t piece) {
  return [text, piece](const recovery::TPutPiece& put) {
    for (size_t at = 0; at < text.size(); at += piece)
      if (!put(std::string_view(text).substr(at, piece))) return false;
    return true;
  };
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
}

// The roles a writer process plays: it writes kTextA for page 1 under "<role>"'s folder, then
// ends without a word ("left"), holds its run until killed ("live"), or starts writing kTextB
// and is killed halfway ("half") or with every byte put and the checksum not yet ("all").
[[noreturn]] void PlayRole(const std::string& role, const std::string& folder) {
  TRecoveryStore store(folder);
  bool ok = store.Write(1, {"C:\\site\\page.html", 1700000000}, kTextA.size(), Pieces(kTextA, 7));
  const auto ready = [] {
    if (write(kReadyFd, "r", 1) != 1) _exit(3);
  };
  if (role == "half" || role == "all") {
    const size_t stop = role == "half" ? kTextB.size() / 2 : kTextB.size();
    ok = ok && store.Write(1, {"C:\\site\\page.html", 1700000001}, kTextB.size(),
                           [&](const recovery::TPutPiece& put) {
                             if (!put(std::string_view(kTextB).substr(0, stop))) return false;
                             ready();
                             for (;;) pause();
                             return true;
                           });
  }
  if (!ok) _exit(2);
  ready();
  if (role == "live")
    for (;;) pause();
  _exit(0);  // a run that ends without removing its files, as a crash does
}

// The test program started again as a writer of the role; it reports when it is ready.
class Writer {
 public:
  Writer(const std::string& role, const std::string& folder) {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], kReadyFd);
    std::vector<std::string> variables{std::string(kRole) + "=" + role + ":" + folder};
    for (char** v = environ; *v; ++v) variables.emplace_back(*v);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string program = "/proc/self/exe";
    std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    char* argv[] = {program.data(), filter.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    ready_ = channel[0];
  }
  ~Writer() {
    Kill();
    if (ready_ >= 0) close(ready_);
  }
  // Whether it reported ready within the deadline.
  bool Ready() {
    pollfd wait{ready_, POLLIN, 0};
    char byte = 0;
    return pid_ > 0 && poll(&wait, 1, 20000) == 1 && read(ready_, &byte, 1) == 1;
  }
  // Whether it ended by itself, with success.
  bool Ended() {
    int status = 0;
    const bool ended = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
    pid_ = 0;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
  int ready_ = -1;
};

class WorkSurvivesRecoveryFiles : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* role = std::getenv(kRole)) {
      const std::string value = role;
      const size_t colon = value.find(':');
      PlayRole(value.substr(0, colon), value.substr(colon + 1));
    }
  }
};

// Each page's text comes back byte for byte from a file only the user may read, in a folder only
// they may enter, whatever the umask; the run's temporary and lock files go with the run.
TEST_F(WorkSurvivesRecoveryFiles, AreTheUsersAloneAndGiveTheTextBackWhole) {
  const std::string folder = Folder("recovery-modes");
  const mode_t umaskBefore = umask(0);
  const std::string text = std::string("NUL \0 CR\r LF\n", 14) + kTextA + std::string(3 << 20, 'x');
  std::string name;
  {
    TRecoveryStore store(folder);
    ASSERT_TRUE(store.Ok());
    ASSERT_TRUE(store.Write(7, {"", 1700000000}, text.size(), Pieces(text, 100000)));
    name = store.NameOf(7);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder + "/" + name), 0600u);
    EXPECT_EQ(ModeOf(folder + "/" + store.Run() + ".lock"), 0600u);
    std::string back;
    ASSERT_TRUE(store.ReadText(name, back));
    EXPECT_TRUE(back == text);
    // A fill that does not give the size it promised writes nothing, and the last file stays.
    EXPECT_FALSE(store.Write(7, {"", 1700000001}, text.size() + 1, Pieces(text, 100000)));
    EXPECT_FALSE(store.Write(7, {"", 1700000001}, 3, Pieces(text, 100000)));
    ASSERT_TRUE(store.ReadText(name, back));
    EXPECT_TRUE(back == text);
    store.Remove(7);
    EXPECT_EQ(Names(folder), std::vector<std::string>{store.Run() + ".lock"});
  }
  umask(umaskBefore);
  EXPECT_TRUE(Names(folder).empty());
  // A folder made wider is narrowed again once opened.
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  TRecoveryStore again(folder);
  EXPECT_EQ(ModeOf(folder), 0700u);
}

// A run killed in the middle of a write, or after its last byte and before its checksum, leaves
// the text it last kept whole; the next run offers that, and clears what the kill left.
TEST_F(WorkSurvivesRecoveryFiles, KeepTheLastWholeTextWhenAWriteIsKilled) {
  for (const char* role : {"half", "all"}) {
    SCOPED_TRACE(role);
    const std::string folder = Folder(std::string("recovery-kill-") + role);
    Writer writer(role, folder);
    ASSERT_TRUE(writer.Ready());
    writer.Kill();
    TRecoveryStore next(folder);
    const std::vector<TLeftText> left = next.Left();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FALSE(left[0].Damaged);
    EXPECT_EQ(left[0].About.FileName, "C:\\site\\page.html");
    EXPECT_EQ(left[0].About.KeptAt, 1700000000);
    std::string text;
    ASSERT_TRUE(next.ReadText(left[0].Name, text));
    EXPECT_EQ(text, kTextA);
    // The temporary of the killed write is gone; its run's lock stays while its text waits.
    for (const std::string& name : Names(folder)) EXPECT_FALSE(name.ends_with(".tmp")) << name;
    next.Discard(left[0].Name);
    EXPECT_TRUE(next.Left().empty());
    EXPECT_EQ(Names(folder), std::vector<std::string>{next.Run() + ".lock"});
  }
}

// A file that does not hold what its header and checksum say is named and set aside, and its
// text is never given, not even in part.
TEST_F(WorkSurvivesRecoveryFiles, SetADamagedFileAsideUnread) {
  struct Row {
    const char* damage;
    void (*apply)(std::string& bytes);
  };
  const Row rows[] = {
      {"cut in its text", [](std::string& b) { b.resize(b.size() / 2); }},
      {"last byte lost", [](std::string& b) { b.pop_back(); }},
      {"a text byte changed", [](std::string& b) { b[b.find("Казань")] ^= 1; }},
      {"a byte added", [](std::string& b) { b += "x"; }},
      {"a longer text length", [](std::string& b) { b.replace(b.find("text "), 5, "text 9"); }},
      {"empty", [](std::string& b) { b.clear(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.damage);
    const std::string folder = Folder("recovery-damaged");
    Writer writer("left", folder);
    ASSERT_TRUE(writer.Ready());
    ASSERT_TRUE(writer.Ended());
    std::string name;
    for (const std::string& n : Names(folder))
      if (n.ends_with(".rec")) name = n;
    ASSERT_FALSE(name.empty());
    std::string bytes = testenv::Slurp(folder + "/" + name);
    row.apply(bytes);
    std::ofstream(folder + "/" + name, std::ios::binary | std::ios::trunc) << bytes;

    TRecoveryStore next(folder);
    const std::vector<TLeftText> left = next.Left();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].Damaged);
    EXPECT_EQ(left[0].Name, name + ".damaged");
    EXPECT_EQ(testenv::Slurp(folder + "/" + left[0].Name), bytes);
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + name));
    std::string text = "untouched";
    EXPECT_FALSE(next.ReadText(left[0].Name, text));
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(next.Left().empty()) << "named once";
  }
}

// The files of a run that lives are neither offered nor touched; once it is killed they are.
// A run is not its pid: a file of an ended run whose pid a living process has now is offered.
TEST_F(WorkSurvivesRecoveryFiles, LeaveALivingRunsFilesAlone) {
  const std::string folder = Folder("recovery-live");
  Writer writer("live", folder);
  ASSERT_TRUE(writer.Ready());
  std::string name;
  for (const std::string& n : Names(folder))
    if (n.ends_with(".rec")) name = n;
  ASSERT_FALSE(name.empty());
  const std::string bytes = testenv::Slurp(folder + "/" + name);
  // The same text as an ended run with the living writer's pid would have left it.
  const std::string reused = std::to_string(writer.Pid()) + "-1-abcdefgh-1.rec";
  std::filesystem::copy_file(folder + "/" + name, folder + "/" + reused);

  TRecoveryStore next(folder);
  std::vector<TLeftText> left = next.Left();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Name, reused);
  EXPECT_FALSE(left[0].Damaged);
  EXPECT_EQ(testenv::Slurp(folder + "/" + name), bytes);
  next.Discard(reused);

  writer.Kill();
  left = next.Left();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Name, name);
  std::string text;
  ASSERT_TRUE(next.ReadText(name, text));
  EXPECT_EQ(text, kTextA);
  // Taken over, it is the new run's file of its page and no ended run's any more.
  ASSERT_TRUE(next.Adopt(name, 4));
  EXPECT_TRUE(next.Left().empty());
  EXPECT_EQ(testenv::Slurp(folder + "/" + next.NameOf(4)), bytes);
}

}  // namespace
