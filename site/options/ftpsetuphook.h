#pragma once
// The FTP settings dialog as the FTP servers page calls it: shows the values, and on OK leaves
// the edited ones in the argument and returns true. Empty until the dialog is connected.
#include <functional>

class TFTPInfo;

inline std::function<bool(TFTPInfo&)>& FtpSetupDialogHook() {
  static std::function<bool(TFTPInfo&)> hook;
  return hook;
}
