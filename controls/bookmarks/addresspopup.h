#pragma once
// The pop-up menu of an address box (the link, object and open-from-web dialogs): "&Paste" puts
// the clipboard's text into the box (enabled when there is text), "&Import" holds the user's
// bookmarks. The bookmarks are loaded (TMyThread) each time the owner is shown; "&Import" stays
// disabled until then. A chosen bookmark's address goes to OnAddress. Further boxes may share
// the menu (ShareWith): both entries then act on the box whose menu was opened.
#include <QObject>
#include <functional>
#include <map>
#include <string>

class QAction;
class QComboBox;
class QMenu;
class QWidget;
class TBookmarks;

class TAddressPopup : public QObject {
 public:
  using TAddressHandler = std::function<void(const std::string& url)>;

  TAddressPopup(QWidget* owner, QComboBox* box);

  // Another box of the owner opens the same menu; a bookmark chosen from it goes to onAddress.
  void ShareWith(QComboBox* box, TAddressHandler onAddress);

  QMenu* BookMarkMenu;
  QAction* Paste1;
  QMenu* ImportMenu;  // its menu action, "&Import", is named "Bookmarks1"
  TBookmarks* Bookmarks1;
  TAddressHandler OnAddress;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenFrom(QComboBox* box);

  QComboBox* box_;                                // the box whose menu was opened last
  std::map<QComboBox*, TAddressHandler> shared_;  // the boxes after the first
};
