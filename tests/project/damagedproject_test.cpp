// Damaged project files: the load says so, naming the file and what it read, and offers the
// Backup_of_ copy; a file that is no project gives no project; a project loaded from a damaged
// file never replaces the backup. Files a save writes are never reported.
#include <functional>
#include <random>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/settings/sysuser.h"
#include "project/text/textroutines.h"
#include "tests/project/project_fixture.h"

using namespace projecttext;

namespace {

constexpr int kWebFiles = 40;

// Two roots: 40 files in the web root (some open), one in the template root.
std::string SoundText(const std::string& dir) {
  Root web{"Web", 0, "www"};
  web.numDirs = 2;
  web.dirData = {"images", "0", "docs", "1", "2024"};
  web.numUnits = kWebFiles;
  for (int i = 0; i < kWebFiles; ++i) {
    const UnitRecord unit{"page" + std::to_string(i) + ".html",
                          i % 2 ? "docs" : "",
                          "",
                          i,
                          0,
                          0,
                          i % 3 ? "644" : "",
                          i % 10 == 0};
    for (const std::string& line : Unit(unit)) web.unitData.push_back(line);
  }
  Root templ{"Template", 4, "Template", false};
  templ.numUnits = 1;
  templ.unitData = Unit({"head.txt", "", "", 0, 1, 10, "755"});
  return File(dir, {web, templ});
}

// The same bytes in every run.
std::string RandomBytes(size_t count) {
  std::mt19937 generator(20240517);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// The user's garbage file: a text line and 4 KB of random bytes.
std::string Garbage() { return "Список дел на завтра\r\n"_w + RandomBytes(4096); }

// The sound file cut to its first two thirds, in the middle of the web root's records.
std::string CutShort(const std::string& sound) { return sound.substr(0, sound.size() * 2 / 3); }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

bool Mentions(const testenv::ShownMessage& message, const std::string& part) {
  return message.text.find(part) != std::string::npos;
}
// The message names the file in the native form.
bool MentionsPath(const testenv::ShownMessage& message, const std::string& winPath) {
  return Mentions(message, files::ShownPathText(winPath));
}

class DamagedProjectTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    sysUser.Backups = true;
    Program().SysUser = &sysUser;
    dir = testenv::FreshDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    file = dir + "site.bpj";
    backup = dir + "Backup_of_site.bpj";
    sound = SoundText(dir);
  }

  // Writes the file (and the sound backup when asked) and loads it with the answers queued.
  bool LoadDamaged(const std::string& bytes, bool withBackup, std::vector<int> answers = {}) {
    EXPECT_TRUE(WriteFileBytes(file, bytes));
    if (withBackup) {
      EXPECT_TRUE(WriteFileBytes(backup, sound));
    }
    testenv::Desktop().Clear();
    testenv::Desktop().answers.assign(answers.begin(), answers.end());
    window.openFileCalls.clear();
    window.tree.Clear();
    return Load(file);
  }

  TSysUser sysUser;
  std::string dir, file, backup, sound;
};

TEST_F(DamagedProjectTest, EachKindOfDamageIsReportedWithWhatWasRead) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    bool loads;        // false: the file is no project and gives none
    const char* read;  // what the message says was read
  };
  const Case cases[] = {
      {"cut in the file records", CutShort, true, "корней: 2 из 2, файлов: 16 из 41."},
      {"cut in the settings",
       [](const std::string& s) { return s.substr(0, s.find("[ProjRoot1]") + 5); }, true,
       "корней: 1 из 2, файлов: 0 из 40."},
      {"cut inside the last line", [](const std::string& s) { return s.substr(0, s.size() - 3); },
       true, "корней: 2 из 2, файлов: 41 из 41."},
      {"a text line and random bytes", [](const std::string&) { return Garbage(); }, false, ""},
      {"an empty file", [](const std::string&) { return std::string(); }, false, ""},
      {"random bytes after the data", [](const std::string& s) { return s + RandomBytes(4096); },
       true, "файлов: 41 из 41."},
      {"more files counted than written",
       [](const std::string& s) { return Replaced(s, "NumUnits=40", "NumUnits=41"); }, true,
       "корней: 2 из 2, файлов: 41 из 42."},
      {"fewer files counted than written",
       [](const std::string& s) { return Replaced(s, "NumUnits=40", "NumUnits=39"); }, true,
       "корней: 2 из 2, файлов: 40 из 40."},
      {"more roots counted than written",
       [](const std::string& s) { return Replaced(s, "Num_Roots=2", "Num_Roots=3"); }, true,
       "корней: 2 из 3"},
      {"a subfolder count that is no number",
       [](const std::string& s) { return Replaced(s, "\r\ndocs\r\n1\r\n", "\r\ndocs\r\nx\r\n"); },
       true, "корней: 2 из 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadDamaged(c.damage(sound), false), c.loads);
    if (c.loads) {
      EXPECT_TRUE(project->Damaged);
    }
    EXPECT_TRUE(project->OpenInstead.empty());
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(MentionsPath(shown[0], file));
    EXPECT_TRUE(Mentions(shown[0], std::string(c.read))) << std::string(shown[0].text);
    EXPECT_EQ(shown[0].buttons, desktop::mbOK);  // no backup to offer
  }
}

TEST_F(DamagedProjectTest, FilesASaveWritesLoadQuietlyAndEveryCutOfThemIsReported) {
  // A saved model with an empty folder, empty access rights and files flagged open.
  ASSERT_TRUE(WriteFileBytes(file, sound));
  ASSERT_TRUE(Load(file));
  project->AddDir(std::make_unique<TDir>(), *project->Roots[1]);
  ASSERT_TRUE(project->SaveProjectFile(""));
  const std::string saved = ReadBytes(file);

  const std::pair<const char*, std::string> soundFiles[] = {
      {"sound", sound},
      {"saved", saved},
      {"line feeds only", ReplaceText(sound, "\r\n", "\n", true)},
      {"no roots", File(dir, {})},
      {"blank lines after the data", sound + "\r\n\r\n"},
  };
  for (const auto& [name, bytes] : soundFiles) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(LoadDamaged(bytes, true));
    EXPECT_FALSE(project->Damaged);
    EXPECT_TRUE(testenv::Desktop().shown.empty());
  }

  // Cuts all through the saved file, at every byte near its end; only the final line feed may
  // go unnoticed: nothing is lost with it.
  std::vector<size_t> cuts;
  for (size_t size = 0; size + 40 < saved.size(); size += 29) cuts.push_back(size);
  for (size_t size = saved.size() - 40; size + 1 < saved.size(); ++size) cuts.push_back(size);
  for (const size_t size : cuts) {
    const bool loaded = LoadDamaged(saved.substr(0, size), false);
    ASSERT_TRUE(!loaded || project->Damaged) << "cut at " << size;
    // A cut in the generator's keys may ask about the generator first.
    ASSERT_FALSE(testenv::Desktop().shown.empty()) << "cut at " << size;
    ASSERT_TRUE(MentionsPath(testenv::Desktop().shown.back(), file)) << "cut at " << size;
  }
}

TEST_F(DamagedProjectTest, BackupIsOfferedAndChosenInsteadOfTheDamagedFile) {
  struct Case {
    const char* name;
    std::string bytes;
    int answer;
    bool loads;
  };
  const Case cases[] = {{"cut, yes", CutShort(sound), desktop::mrYes, false},
                        {"cut, no", CutShort(sound), desktop::mrNo, true},
                        {"garbage, yes", Garbage(), desktop::mrYes, false},
                        {"garbage, no", Garbage(), desktop::mrNo, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadDamaged(c.bytes, true, {c.answer}), c.loads);
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].buttons, desktop::mbYes | desktop::mbNo);
    EXPECT_TRUE(MentionsPath(shown[0], file));
    EXPECT_TRUE(MentionsPath(shown[0], backup));
    EXPECT_EQ(project->OpenInstead, c.answer == desktop::mrYes ? backup : "");
    // Pages of open files are opened only for a project that goes on loading.
    EXPECT_EQ(window.openFileCalls.empty(), !c.loads);
  }

  // The chosen backup opens whole.
  testenv::Desktop().Clear();
  ASSERT_TRUE(Load(backup));
  EXPECT_FALSE(project->Damaged);
  EXPECT_EQ(project->CountAllUnits(), kWebFiles + 1);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

TEST_F(DamagedProjectTest, SavesAfterADamagedLoadLeaveTheBackupAndKeepTheDamagedFile) {
  for (const bool withBackup : {true, false}) {
    SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
    dir = testenv::FreshDir(withBackup ? "keep-backup" : "keep-no-backup");
    file = dir + "site.bpj";
    backup = dir + "Backup_of_site.bpj";
    sound = SoundText(dir);
    const std::string damaged = CutShort(sound);
    ASSERT_TRUE(LoadDamaged(damaged, withBackup, {desktop::mrNo}));
    const int read = project->CountAllUnits();
    ASSERT_LT(read, kWebFiles);

    testenv::Desktop().answers = {desktop::mrYes};  // keep the damaged file beside
    ASSERT_TRUE(project->SaveProjectFile(""));
    project->Modified = true;
    ASSERT_TRUE(project->SaveProjectFile(""));
    EXPECT_EQ(ReadBytes(file + ".damaged"), damaged);
    if (withBackup)
      EXPECT_EQ(ReadBytes(backup), sound);
    else
      EXPECT_FALSE(FileExists(backup));

    // What was read is now a sound file of its own.
    ASSERT_TRUE(LoadDamaged(ReadBytes(file), false));
    EXPECT_FALSE(project->Damaged);
    EXPECT_EQ(project->CountAllUnits(), read);
  }
}

}  // namespace
