#pragma once
// The pop-up menu of an address box (the link, object and open-from-web dialogs): "&Paste" puts
// the clipboard's text into the box (enabled when there is text), "&Import" holds the user's
// bookmarks. The bookmarks are loaded (TMyThread) each time the owner is shown; "&Import" stays
// disabled until then. A chosen bookmark's address goes to OnAddress.
#include <QObject>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QMenu;
class QWidget;
class TBookmarks;

class TAddressPopup : public QObject {
 public:
  TAddressPopup(QWidget* owner, QComboBox* box);

  QMenu* BookMarkMenu;
  QAction* Paste1;
  QMenu* ImportMenu;  // its menu action, "&Import", is named "Bookmarks1"
  TBookmarks* Bookmarks1;
  std::function<void(const std::string& url)> OnAddress;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* box_;
};
