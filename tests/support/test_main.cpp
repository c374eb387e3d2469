// Main of every test program: isolates the user's and temporary folders, starts Qt offscreen
// and installs the scripted desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLocale>

#include "platform/desktop.h"
#include "platform/files.h"
#include "tests/support/test_env.h"

namespace {

void Isolate() {
  const std::string root = testenv::Root();
  for (const char* sub : {"home", "config", "data", "cache", "etc-xdg", "tmp"})
    QDir().mkpath(QString::fromStdString(root + "/" + sub));
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (root + "/etc-xdg").c_str(), 1);
  setenv("TMPDIR", (root + "/tmp").c_str(), 1);  // tests running side by side share no files
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

class ResetDesktop : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { testenv::Desktop().Clear(); }
};

}  // namespace

int main(int argc, char** argv) {
  Isolate();
  QApplication app(argc, argv);
  // The regional settings of the system's users.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  testing::InitGoogleTest(&argc, argv);
  // The shipped data folders stand in for the installation folder; writes go to the user copy.
  files::SetProgramDir(files::FromNative(BP_SOURCE_DIR "/data/"));
  desktop::Set(&testenv::Desktop());
  desktop::RandSeed(1);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetDesktop);
  return RUN_ALL_TESTS();
}
