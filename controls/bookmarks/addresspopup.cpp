/*
 * Gives an address box a context menu with a paste entry and a bookmark sub-menu. The constructor
 * builds both and hooks the box's line edit; each menu request then records its box, and paste and
 * bookmark clicks read that record. Showing the owner starts a background load that fills the
 * sub-menu and enables it.
 */
#include "controls/bookmarks/addresspopup.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <utility>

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
  // The handler is looked up at click time, so OnAddress may be set after construction; a box
  // without an entry in shared_ falls back to it.
  Bookmarks1->OnURL = [this](const std::string&, const std::string& url) {
    const auto shared = shared_.find(box_);
    const TAddressHandler& handler = shared == shared_.end() ? OnAddress : shared->second;
    if (handler) handler(url);
  };
  OpenFrom(box);
  connect(Paste1, &QAction::triggered, this,
          [this] { box_->setEditText(QGuiApplication::clipboard()->text()); });
  owner->installEventFilter(this);
}

void TAddressPopup::ShareWith(QComboBox* box, TAddressHandler onAddress) {
  shared_[box] = std::move(onAddress);
  OpenFrom(box);
}

void TAddressPopup::OpenFrom(QComboBox* box) {
  box->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(box->lineEdit(), &QWidget::customContextMenuRequested, this,
          [this, box](const QPoint& at) {
            // Set before the menu opens, because the paste action and OnURL act on the box
            // recorded here.
            box_ = box;
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            Paste1->setEnabled(data && data->hasText());
            BookMarkMenu->popup(box->lineEdit()->mapToGlobal(at));
          });
}

// Returning false lets the owner handle its show event as usual.
bool TAddressPopup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched == parent())
    TMyThread::Start(*Bookmarks1, ImportMenu->menuAction());
  return false;
}
