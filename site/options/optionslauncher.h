#pragma once
// The program's one Options dialog, kept for the run by the caller and made when it is first
// shown. Its launchers: "LoadOptions" applies the stored settings the dialog's Apply would (the
// main window's start, without the dialog), "Options" shows it.
#include <memory>

class QDialog;
class TPrefForm;

class TOptionsLauncher {
 public:
  TOptionsLauncher();
  ~TOptionsLauncher();
  TOptionsLauncher(const TOptionsLauncher&) = delete;
  TOptionsLauncher& operator=(const TOptionsLauncher&) = delete;

  // Nullptr until the dialog was first shown.
  QDialog* Dialog() const;

 private:
  std::unique_ptr<TPrefForm> form_;
};
