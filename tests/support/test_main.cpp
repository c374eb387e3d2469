// Main of every test program: isolates the user's and temporary folders, starts Qt offscreen
// and installs the scripted desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "platform/core/random.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "tests/support/test_env.h"

namespace {

class ResetDesktop : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { testenv::Desktop().Clear(); }
};

}  // namespace

int main(int argc, char** argv) {
  testenv::IsolateFolders();
  QApplication app(argc, argv);
  // The regional settings of the system's users.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  testing::InitGoogleTest(&argc, argv);
  // The shipped data folders stand in for the installation folder; writes go to the user copy.
  files::SetProgramDir(files::FromNative(BP_SOURCE_DIR "/data/"));
  desktop::Set(&testenv::Desktop());
  core::RandSeed(1);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetDesktop);
  return RUN_ALL_TESTS();
}
