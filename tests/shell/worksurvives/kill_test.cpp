// The built program, on an X server of the test's own under a window manager, with three pages
// typed into through the server's keys, one of them 20 MB: killed (SIGKILL), or left without its
// display (the server killed), it leaves every typed text whole in its recovery files; started
// again on a new server, it offers each back, and "Да" puts it into its page, no page's file
// written meanwhile. Skipped without Xvfb and openbox.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/files/recoveryfiles.h"
#include "tests/bars/xserver/xtest_keys.h"
#include "tests/shell/start_on_x.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_env.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kDeadlineMs = 60000;
constexpr std::uint32_t kKeyReturn = 0xff0d, kKeyTab = 0xff09, kKeyControl = 0xffe3;
constexpr const char* kBoxTitle = "Brindlepress BPX4";  // a message box's title
const std::vector<std::string> kWords = {"alphaone", "betatwo", "gammathree"};

std::string FindOnPath(const char* program) {
  const std::string found = files::FindProgram(program);
  return found.empty() ? found : files::ToNative(found);
}

// A program started with the environment changed by `set` (name=value), its output dropped; with
// fd3, the write end of a pipe as its descriptor 3.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& set,
            int fd3 = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> variables = set;
  for (char** v = environ; *v; ++v) {
    const std::string variable = *v;
    const std::string name = variable.substr(0, variable.find('=') + 1);
    if (std::none_of(set.begin(), set.end(),
                     [&](const std::string& s) { return s.starts_with(name); }))
      variables.push_back(variable);
  }
  std::vector<char*> envp, args;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> copy = argv;
  for (std::string& a : copy) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, copy[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Whether the process ended within ms (it is reaped then).
bool Ended(pid_t pid, int ms) {
  QElapsedTimer clock;
  clock.start();
  do {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    usleep(10000);
  } while (clock.elapsed() < ms);
  return false;
}

void Stop(pid_t& pid, int signal) {
  if (pid <= 0) return;
  kill(pid, signal);
  if (!Ended(pid, 10000)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = 0;
}

// An Xvfb server of its own on a free display, with openbox on it.
class OwnDisplay {
 public:
  OwnDisplay(const std::string& xvfb, const std::string& openbox, const std::string& home) {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return;
    server_ = Spawn({xvfb, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                    {}, channel[1]);
    close(channel[1]);
    std::string number;
    pollfd ready{channel[0], POLLIN, 0};
    char byte = 0;
    while (poll(&ready, 1, 20000) == 1 && read(channel[0], &byte, 1) == 1 && byte != '\n')
      number += byte;
    close(channel[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    manager_ = Spawn({openbox}, {"DISPLAY=" + name_, "HOME=" + home});
  }
  ~OwnDisplay() {
    Stop(manager_, SIGTERM);
    Stop(server_, SIGTERM);
  }
  const std::string& Name() const { return name_; }
  // The display goes away under what runs on it.
  void End() {
    Stop(manager_, SIGKILL);
    Stop(server_, SIGKILL);
  }

 private:
  pid_t server_ = 0, manager_ = 0;
  std::string name_;
};

class WorkSurvivesKill : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    xvfb_ = FindOnPath("Xvfb");
    openbox_ = FindOnPath("openbox");
    if (xvfb_.empty() || openbox_.empty()) GTEST_SKIP() << "needs Xvfb and openbox";
    for (const char* folder : {"home", "config", "data", "cache", "tmp", "pages", "wm"})
      fs::create_directories(home_.filePath(folder).toStdString());
    folder_ = home_.filePath("data").toStdString() + "/brindlepress/recovery";
    std::string big;
    for (int i = 0; big.size() < (20u << 20); ++i)
      big += "<p>line " + std::to_string(i) + " of the big page, with some words</p>\n";
    pages_ = {{Page("a.html"), "<html>\n<p>first page</p>\n"},
              {Page("b.html"), "<p>second page</p>\r\n"},
              {Page("big.html"), big}};
    for (const auto& [path, bytes] : pages_)
      ASSERT_TRUE(WriteFileBytes(files::FromNative(path), bytes));
  }
  void TearDown() override { Stop(program_, SIGKILL); }

  std::string Page(const char* name) const {
    return home_.filePath("pages").toStdString() + "/" + name;
  }

  void StartProgram(const OwnDisplay& display, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{BP_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto at = [this](const char* f) { return home_.filePath(f).toStdString(); };
    program_ =
        Spawn(argv, {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", "HOME=" + at("home"),
                     "XDG_CONFIG_HOME=" + at("config"), "XDG_DATA_HOME=" + at("data"),
                     "XDG_CACHE_HOME=" + at("cache"), "TMPDIR=" + at("tmp")});
    ASSERT_GT(program_, 0);
  }

  // The texts of the recovery files in the folder, by their names; a damaged one reads "".
  std::map<std::string, std::string> KeptTexts() {
    std::map<std::string, std::string> texts;
    if (!fs::exists(folder_)) return texts;
    recovery::TRecoveryStore reader(folder_);
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (!name.ends_with(".rec")) continue;
      std::string text;
      reader.ReadText(name, text);
      texts[name] = text;
    }
    return texts;
  }
  // Whether every page's kept text is its bytes with one of the words typed before them, each
  // word in one page.
  bool EveryTypedTextKept(const std::map<std::string, std::string>& texts) {
    std::set<std::string> words;
    for (const auto& [path, bytes] : pages_) {
      bool found = false;
      for (const auto& [name, text] : texts)
        for (const std::string& word : kWords)
          if (text.size() > bytes.size() && text.ends_with(bytes) &&
              text.substr(0, text.size() - bytes.size()).find(word) != std::string::npos &&
              words.insert(word).second)
            found = true;
      if (!found) return false;
    }
    return texts.size() == pages_.size();
  }
  bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kDeadlineMs) usleep(50000);
    return done();
  }

  QTemporaryDir home_;
  std::string xvfb_, openbox_, folder_;
  std::vector<std::pair<std::string, std::string>> pages_;
  pid_t program_ = 0;
};

TEST_P(WorkSurvivesKill, EveryTypedTextIsOfferedBackWhole) {
  const std::string ending = GetParam();
  std::map<std::string, std::string> left;
  {
    OwnDisplay display(xvfb_, openbox_, home_.filePath("wm").toStdString());
    ASSERT_FALSE(display.Name().empty());
    testenv::ScopedEnv env;
    env.Set("DISPLAY", display.Name().c_str());
    startx::FrameWatch watch;
    ASSERT_TRUE(watch.Connected());
    xcb_connection_t* keys = xcb_connect(display.Name().c_str(), nullptr);
    std::vector<std::string> arguments;
    for (const auto& page : pages_) arguments.push_back(page.first);
    StartProgram(display, arguments);
    std::vector<startx::Sighting> seen;
    const auto mainFocused = [&] {
      watch.Take(20, seen);
      const startx::Sighting* focused = watch.Focused();
      return focused && focused->kind == startx::Kind::Main;
    };
    ASSERT_TRUE(WaitUntil(mainFocused));
    // The pages are open once a first key reached one of them and was kept.
    ASSERT_TRUE(barstest::XTestKeyStrokes({{'q', true}, {'q', false}}, keys));
    ASSERT_TRUE(WaitUntil([&] { return KeptTexts().size() == 1; }));
    for (const std::string& word : kWords) {
      std::vector<barstest::XKeyStroke> strokes;
      for (char letter : word) {
        strokes.push_back({std::uint32_t(letter), true});
        strokes.push_back({std::uint32_t(letter), false});
      }
      ASSERT_TRUE(barstest::XTestKeyStrokes(strokes, keys));
      ASSERT_TRUE(barstest::XTestKeyStrokes(
          {{kKeyControl, true}, {kKeyTab, true}, {kKeyTab, false}, {kKeyControl, false}}, keys));
    }
    ASSERT_TRUE(WaitUntil([&] { return EveryTypedTextKept(KeptTexts()); }));
    xcb_disconnect(keys);
    if (ending == "SIGKILL") {
      kill(program_, SIGKILL);
      ASSERT_TRUE(Ended(program_, 10000));
    } else {
      display.End();
      EXPECT_TRUE(Ended(program_, 10000)) << "the program ends with its display";
    }
    program_ = 0;
    left = KeptTexts();
  }
  EXPECT_TRUE(EveryTypedTextKept(left));
  for (const auto& [path, bytes] : pages_) EXPECT_TRUE(testenv::Slurp(path) == bytes) << path;
  {
    recovery::TRecoveryStore next(folder_);
    const std::vector<recovery::TLeftText> offered = next.Left();
    EXPECT_EQ(offered.size(), 3u);
    for (const recovery::TLeftText& one : offered) EXPECT_FALSE(one.Damaged) << one.Name;
  }

  // The next start on a new display: each text offered, and taken with "Да".
  OwnDisplay display(xvfb_, openbox_, home_.filePath("wm").toStdString());
  ASSERT_FALSE(display.Name().empty());
  testenv::ScopedEnv env;
  env.Set("DISPLAY", display.Name().c_str());
  startx::FrameWatch watch;
  xcb_connection_t* keys = xcb_connect(display.Name().c_str(), nullptr);
  StartProgram(display, {});
  std::vector<startx::Sighting> seen;
  const startx::Sighting* answered = nullptr;
  for (int question = 0; question < 3; ++question) {
    const startx::Sighting* box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      watch.Take(20, seen);
      box = watch.Focused();
      return box && box != answered && box->title == kBoxTitle;
    })) << "question "
        << question;
    answered = box;
    ASSERT_TRUE(barstest::XTestKeyStrokes({{kKeyReturn, true}, {kKeyReturn, false}}, keys));
  }
  xcb_disconnect(keys);
  // Restored, the texts are the new run's: none of the old files is left, and the same texts are
  // kept anew, while the pages' files hold what they held.
  ASSERT_TRUE(WaitUntil([&] {
    const std::map<std::string, std::string> now = KeptTexts();
    return std::none_of(left.begin(), left.end(),
                        [&](const auto& old) { return now.count(old.first); }) &&
           EveryTypedTextKept(now);
  }));
  for (const auto& [path, bytes] : pages_) EXPECT_TRUE(testenv::Slurp(path) == bytes) << path;
}

INSTANTIATE_TEST_SUITE_P(Ends, WorkSurvivesKill, testing::Values("SIGKILL", "display ended"),
                         [](const auto& info) {
                           return std::string(info.param) == "SIGKILL" ? "Sigkill" : "DisplayEnded";
                         });

}  // namespace
