/*
 * Builds and drives a two-part address field, with the protocol in one box and the rest in the
 * other. Addresses from the pop-up menu, a shortcut file or the file dialog are split into these
 * parts, and Address() joins them again without a separator. Each type must therefore carry its
 * own punctuation, and the address box must not repeat the protocol. The widgets are created as
 * children of the owner but are not placed in a layout.
 */
#include "authoring/common/addressrow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "authoring/common/externalfile.h"
#include "authoring/common/markup.h"
#include "authoring/common/projectlink.h"
#include "controls/bookmarks/addresspopup.h"
#include "controls/bookmarks/bookmarks.h"
#include "controls/bookmarks/bookmarktext.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/messagelist.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"

const char* const kMakerSite = "www.brindlepress.com";

namespace {

const char* const kTypes[] = {"http://", "ftp://",      "mailto:",   "news:",    "file:///",
                              "file://", "javascript:", "gopher://", "telnet://"};
const char* const kFileScheme = "file:///";

}  // namespace

std::string ShortcutAddress(const std::string& path) {
  const std::string url = bookmarks::ReadUrlShortcut(path);
  return url.empty() ? std::string("http://") + kMakerSite : url;
}

TAddressRow::TAddressRow(QWidget* owner) : QObject(owner) {
  TypeBox = Named(new QComboBox(owner), "TypeBox");
  TypeBox->setEditable(true);
  for (const char* type : kTypes) TypeBox->addItem(type);
  TypeBox->setEditText("http://");
  URLEd = Named(new QComboBox(owner), "URLEd");
  URLEd->setEditable(true);
  URLEd->setMinimumWidth(260);
  SelectUrlBtn = Named(new QPushButton("...", owner), "SelectUrlBtn");
  Popup = new TAddressPopup(owner, URLEd);
  Popup->OnAddress = [this](const std::string& url) { UseAddress(url); };
  Popup->Bookmarks1->OnProblem = [](const std::string& line) { AddMessage(line); };
  connect(SelectUrlBtn, &QPushButton::clicked, this, &TAddressRow::Browse);
}

// Clearing an editable combo box wipes its text, and the first item added to an empty one becomes
// current, so the typed text is put back last.
void TAddressRow::SetEntries(const std::vector<std::string>& entries) {
  const QString typed = URLEd->currentText();
  URLEd->clear();
  for (const std::string& entry : entries) URLEd->addItem(wintext::ToQt(entry));
  URLEd->setEditText(typed);
}

void TAddressRow::Browse() {
  desktop::FileDialog dialog;
  dialog.Filter = "Файлы HTML|*.*htm*|Ярлыки Интернета|*.url|"_w + AllFilesFilter();
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) UseChosenFile(chosen.front());
}

void TAddressRow::UseChosenFile(const std::string& path) {
  // The extension is compared in lower case, so "Site.URL" counts as a shortcut too.
  if (QString::fromStdString(ExtractFileExt(path)).toLower() == ".url") {
    UseAddress(ShortcutAddress(path));
    return;
  }
  std::string link;
  if (const TMyEdit* page = ActiveProjectPage();
      const TUnit* unit = page ? FindProjectUnit(page->FileName()) : nullptr) {
    link = LinkFromPage(*unit, path);
    TypeBox->setEditText(wintext::ToQt(ExtractUrlProtocol(link)));
  } else {
    link = FileUrl(path);  // a local file outside a project
    TypeBox->setEditText(kFileScheme);
  }
  SetText(URLEd->lineEdit(), StripUrlProtocol(link));
}

void TAddressRow::UseAddress(const std::string& url) {
  const std::string type = ExtractUrlProtocol(url);
  TypeBox->setEditText(wintext::ToQt(type.empty() ? "http://" : type));
  SetText(URLEd->lineEdit(), StripUrlProtocol(url));
}

std::string TAddressRow::Address() const { return Text(TypeBox) + Text(URLEd); }
