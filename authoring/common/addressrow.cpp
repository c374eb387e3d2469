#include "authoring/common/addressrow.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "authoring/common/externalfile.h"
#include "authoring/common/markup.h"
#include "authoring/common/projectlink.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"

const char* const kMakerSite = "www.brindlepress.com";

namespace {

const char* const kTypes[] = {"http://", "ftp://",      "mailto:",   "news:",    "file:///",
                              "file://", "javascript:", "gopher://", "telnet://"};
const char* const kFileScheme = "file:///";

}  // namespace

std::string ShortcutAddress(const std::string& path) {
  TMemIniFile shortcut(path);
  return shortcut.ReadString("InternetShortcut", "URL", std::string("http://") + kMakerSite);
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
  BookMarkMenu = new QMenu(owner);
  BookMarkMenu->setObjectName("BookMarkMenu");
  Paste1 = BookMarkMenu->addAction("&Paste");
  Paste1->setObjectName("Paste1");
  Import1 = BookMarkMenu->addAction("&Import");
  Import1->setObjectName("Bookmarks1");
  Import1->setEnabled(false);  // enabled by the bookmark loader once it has filled the menu
  URLEd->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(URLEd, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { BookMarkMenu->popup(URLEd->mapToGlobal(at)); });
  connect(Paste1, &QAction::triggered, this,
          [this] { URLEd->setEditText(QGuiApplication::clipboard()->text()); });
  connect(SelectUrlBtn, &QPushButton::clicked, this, &TAddressRow::Browse);
}

void TAddressRow::SetEntries(const std::vector<std::string>& entries) {
  const QString typed = URLEd->currentText();
  URLEd->clear();
  for (const std::string& entry : entries) URLEd->addItem(wintext::ToQt(entry));
  URLEd->setEditText(typed);
}

void TAddressRow::Browse() {
  desktop::FileDialog dialog;
  dialog.Filter = "HTML files|*.*htm*|Web shortcuts|*.url|All files|*.*";
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) UseChosenFile(chosen.front());
}

void TAddressRow::UseChosenFile(const std::string& path) {
  std::string link;
  if (QString::fromStdString(ExtractFileExt(path)).toLower() == ".url") {
    link = ShortcutAddress(path);
    const std::string type = ExtractUrlProtocol(link);
    TypeBox->setEditText(wintext::ToQt(type.empty() ? "http://" : type));
  } else if (const TMyEdit* page = ActiveProjectPage();
             const TUnit* unit = page ? FindProjectUnit(page->FileName()) : nullptr) {
    link = LinkFromPage(*unit, path);
    TypeBox->setEditText(wintext::ToQt(ExtractUrlProtocol(link)));
  } else {
    link = FileUrl(path);  // a local file outside a project
    TypeBox->setEditText(kFileScheme);
  }
  SetText(URLEd->lineEdit(), StripUrlProtocol(link));
}

std::string TAddressRow::Address() const { return Text(TypeBox) + Text(URLEd); }
