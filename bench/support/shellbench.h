#pragma once
// For timing programs that drive the main window: a private home, and a desktop for which
// nothing waits for a person.
#include <QApplication>
#include <QTemporaryDir>

#include "platform/desktop.h"
#include "platform/files.h"


// Answers every question with its first button and cancels every dialog.
class QuietDesktop : public desktop::Services {
 public:
  int Message(std::string_view, std::string_view, desktop::Icon, int buttons, int) override {
    return buttons & desktop::mbOK ? desktop::mrOk : desktop::mrYes;
  }
  int OpenDocument(std::string_view, std::string_view, std::string_view) override {
    return desktop::scOk;
  }
  int StartProgram(std::string_view, const std::vector<std::string>&, std::string_view) override {
    return desktop::scOk;
  }
  bool ShowHelp(int) override { return true; }
  bool ShowHelpKeyword(std::string_view, std::string_view) override { return true; }
  std::vector<std::string> OpenFiles(const desktop::FileDialog&, bool) override { return {}; }
  bool SaveFile(desktop::FileDialog&) override { return false; }
  bool PickColor(unsigned int&) override { return false; }
  bool PrintSetup(QPrinter&) override { return false; }
  int RunModal(QDialog&) override { return 0; }
};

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
