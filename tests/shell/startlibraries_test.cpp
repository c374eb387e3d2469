// The libraries the program's executable loads before its first line runs: those of a facility
// used later (the network behind a download) load with that facility, not at every start.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

TEST(StartLibraries, TheProgramLoadsNoNetworkLibraryAtStart) {
  QProcess loader;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The dynamic loader lists what it loaded and stops before the program runs.
  environment.insert("LD_TRACE_LOADED_OBJECTS", "1");
  loader.setProcessEnvironment(environment);
  loader.start(BP_PROGRAM, {});
  ASSERT_TRUE(loader.waitForFinished(30000));
  const QString listed = QString::fromLocal8Bit(loader.readAllStandardOutput());
  ASSERT_TRUE(listed.contains("libQt6Widgets")) << listed.toStdString();
  for (const char* library : {"libQt6Network", "libgssapi_krb5", "libproxy"})
    EXPECT_FALSE(listed.contains(library)) << library;
}

}  // namespace
