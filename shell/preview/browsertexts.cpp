/*
 * Translates addresses both ways for the browser views: a path becomes a file URL on its way in,
 * and the URL and title of a private copy are turned back into the page's own on their way out.
 */
#include "shell/preview/browsertexts.h"

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/privatecopies.h"
#include "platform/text/wintext.h"
#include "shell/preview/localaddress.h"

std::string MakerHomeAddress() { return FileAddress(files::ProgramDir() + "help\\index.html"); }

// The "://" decides: a full URL passes unchanged, while "C:\a.htm" goes through FileAddress.
std::string BrowserAddress(const std::string& address) {
  return address.find("://") != std::string::npos ? address : FileAddress(address);
}

void ShowCannotGoBack() {
  desktop::MessageDlg("Браузер: Невозможно вернуться!"_w, desktop::Icon::Error, desktop::mbOK);
}

void ShowCannotGoForward() {
  desktop::MessageDlg("Браузер: Невозможно перейти вперед!"_w, desktop::Icon::Error, desktop::mbOK);
}

QUrl ShownUrl(const QUrl& url) {
  if (!url.isLocalFile()) return url;
  const std::string page = files::PageOfPrivateCopy(url.toLocalFile().toStdString());
  if (page.empty()) return url;
  // The new URL holds the path alone, so query and fragment are copied over separately.
  QUrl shown = QUrl::fromLocalFile(QString::fromStdString(page));
  shown.setQuery(url.query());
  shown.setFragment(url.fragment());
  return shown;
}

QString ShownTitle(const QString& title, const QUrl& url) {
  const QUrl shown = ShownUrl(url);
  if (shown == url) return title;
  // A page without a title is named by its address, or by its file's name.
  QString named = title;
  // Longest text first: replacing the bare file name early would alter the URL and path inside the
  // title, and they would no longer match.
  named.replace(url.toString(), shown.toString());
  named.replace(url.toLocalFile(), shown.toLocalFile());
  return named.replace(url.fileName(), shown.fileName());
}
