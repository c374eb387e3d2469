#include "shell/preview/browsertexts.h"

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "shell/preview/localaddress.h"

std::string MakerHomeAddress() { return FileAddress(files::ProgramDir() + "help\\index.html"); }

std::string BrowserAddress(const std::string& address) {
  return address.find("://") != std::string::npos ? address : FileAddress(address);
}

void ShowCannotGoBack() {
  desktop::MessageDlg("Браузер: Невозможно вернуться!"_w, desktop::Icon::Error, desktop::mbOK);
}

void ShowCannotGoForward() {
  desktop::MessageDlg("Браузер: Невозможно перейти вперед!"_w, desktop::Icon::Error,
                      desktop::mbOK);
}
