#pragma once
// Texts and addresses shared by the Preview tab and the browser window.
#include <QString>
#include <QUrl>
#include <string>

// The maker's home page: the program's help contents.
std::string MakerHomeAddress();
// The address to show: a URL as it is, a file (Windows form) as its file URL.
std::string BrowserAddress(const std::string& address);
// Back and Forward found no page in that direction.
void ShowCannotGoBack();
void ShowCannotGoForward();
// What the address bar and the title show of a shown address: a private copy of a page's
// unsaved text shows as the page.
QUrl ShownUrl(const QUrl& url);
QString ShownTitle(const QString& title, const QUrl& url);
