#include "controls/bookmarks/addresspopup.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "controls/bookmarks/bookmarkloader.h"
#include "controls/bookmarks/bookmarks.h"

TAddressPopup::TAddressPopup(QWidget* owner, QComboBox* box) : QObject(owner), box_(box) {
  BookMarkMenu = new QMenu(owner);
  BookMarkMenu->setObjectName("BookMarkMenu");
  Paste1 = BookMarkMenu->addAction("&Paste");
  Paste1->setObjectName("Paste1");
  ImportMenu = BookMarkMenu->addMenu("&Import");
  ImportMenu->menuAction()->setObjectName("Bookmarks1");
  ImportMenu->menuAction()->setEnabled(false);
  Bookmarks1 = new TBookmarks(this);
  Bookmarks1->SetMenu(ImportMenu);
  Bookmarks1->OnURL = [this](const std::string&, const std::string& url) {
    if (OnAddress) OnAddress(url);
  };
  box->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(box->lineEdit(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    Paste1->setEnabled(data && data->hasText());
    BookMarkMenu->popup(box_->lineEdit()->mapToGlobal(at));
  });
  connect(Paste1, &QAction::triggered, this,
          [this] { box_->setEditText(QGuiApplication::clipboard()->text()); });
  owner->installEventFilter(this);
}

bool TAddressPopup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched == parent())
    TMyThread::Start(*Bookmarks1, ImportMenu->menuAction());
  return false;
}
