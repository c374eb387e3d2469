#pragma once
// For timing programs that drive the main window: a private home, and a desktop for which
// nothing waits for a person.
#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/support/quietdesktop.h"
#include "platform/files/files.h"

// The application of a timing program: settings and caches in a folder of its own, offscreen
// unless a display is given, the shipped data as the installation and the quiet desktop.
struct TShellBench {
  TShellBench(int& argc, char** argv) : prepared(UsePrivateHome(home)), app(argc, argv) {
    files::SetProgramDir(files::FromNative(BP_SOURCE_DIR "/data/"));
    desktop::Set(&quiet);
  }
  ~TShellBench() { desktop::Set(nullptr); }

  static bool UsePrivateHome(const QTemporaryDir& folder) {
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      qputenv(variable, folder.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
  }

  QTemporaryDir home;
  bool prepared;
  QApplication app;
  QuietDesktop quiet;
};

// The CPU time the process took, user and system, in seconds.
inline double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for ms milliseconds.
inline void RunEventLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
