#pragma once
// A desktop for timing programs: nothing waits for a person.
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"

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
