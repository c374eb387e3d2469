// The real desktop services on real programs and files: argument lists, parameters and the
// failure codes of missing files.
#include "platform/desktop/desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

class DesktopServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    desktop::Set(nullptr);  // the real services
    dir = testenv::FreshDir("desktop");
  }
  void TearDown() override { desktop::Set(&testenv::Desktop()); }

  // A program that writes its working folder and its arguments, one a line, to record.txt.
  std::string RecordingProgram() {
    const std::string program = dir + "record.sh";
    const std::string out = files::ToNative(dir + "record.txt");
    EXPECT_TRUE(WriteFileBytes(program, "#!/bin/sh\npwd > '" + out +
                                            ".tmp'\nprintf '%s\\n' \"$@\" >> '" + out +
                                            ".tmp'\nmv '" + out + ".tmp' '" + out + "'\n"));
    QFile(QString::fromStdString(files::ToNative(program)))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return program;
  }

  // The lines the recording program wrote; empty when it did not run within five seconds.
  std::vector<std::string> Recorded() {
    QElapsedTimer timer;
    timer.start();
    std::string text;
    while (!ReadFileBytes(dir + "record.txt", text) && timer.elapsed() < 5000) QThread::msleep(20);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }

  std::string dir;
};

TEST_F(DesktopServicesTest, StartProgramPassesEachArgumentWhole) {
  EXPECT_EQ(desktop::Get().StartProgram("/bin/true", {}, ""), desktop::scOk);
  EXPECT_EQ(desktop::Get().StartProgram("true", {"found on PATH"}, ""), desktop::scOk);

  ASSERT_TRUE(WriteFileBytes(dir + "page one.html", "x"));
  const std::string program = RecordingProgram();
  const std::vector<std::string> args = {"two words", "quote\"d; $HOME", dir + "page one.html",
                                         "C:\\not\\a\\file"};
  ASSERT_EQ(desktop::Get().StartProgram(program, args, dir), desktop::scOk);
  const std::vector<std::string> expected = {
      files::ToNative(ExcludeTrailingBackslash(dir)), "two words", "quote\"d; $HOME",
      files::ToNative(dir + "page one.html"),  // an existing file goes as its native path
      "C:\\not\\a\\file"};
  EXPECT_EQ(Recorded(), expected);
}

TEST_F(DesktopServicesTest, OpenDocumentWithParametersRunsItWithThem) {
  const std::string program = RecordingProgram();
  ASSERT_EQ(desktop::Get().OpenDocument(program, dir, "-new"), desktop::scOk);
  const std::vector<std::string> expected = {files::ToNative(ExcludeTrailingBackslash(dir)),
                                             "-new"};
  EXPECT_EQ(Recorded(), expected);
}

TEST_F(DesktopServicesTest, MissingFilesAndFoldersGiveTheirCodes) {
  auto& services = desktop::Get();
  EXPECT_EQ(services.OpenDocument(dir + "missing.html", "", ""), desktop::scFileNotFound);
  EXPECT_EQ(services.OpenDocument(dir + "no\\such\\missing.html", "", "-x"),
            desktop::scPathNotFound);
  EXPECT_EQ(services.StartProgram(dir + "missing-program", {}, ""), desktop::scFileNotFound);
  EXPECT_EQ(services.StartProgram(dir + "gone\\missing-program", {}, ""), desktop::scPathNotFound);
  EXPECT_EQ(services.StartProgram("no-such-program-anywhere", {}, ""), desktop::scFileNotFound);
}

// A message without a caption of its own is titled with the program's display name alone, which
// Qt then adds nothing to.
class WholeDesktopServicesTest : public DesktopServicesTest {};

TEST_F(WholeDesktopServicesTest, AMessageWithoutCaptionIsTitledWithTheProgramsName) {
  const QString before = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName("Loomery");
  QString title;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    title = box->windowTitle();
    box->reject();
  });
  poll.start(10);
  desktop::Get().Message("text", "", desktop::Icon::Information, desktop::mbOK, 0);
  poll.stop();
  QGuiApplication::setApplicationDisplayName(before);
  EXPECT_EQ(title, "Loomery");
}

}  // namespace
