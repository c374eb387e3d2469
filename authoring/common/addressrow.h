#pragma once
// The address row of the link and object dialogs: a URI type box, an address box whose pop-up
// menu pastes the clipboard or imports a bookmark's address (controls/bookmarks/addresspopup.h)
// and a browse button for a local file or a web shortcut.
#include <QObject>
#include <string>

class QComboBox;
class QPushButton;
class QWidget;
class TAddressPopup;

// The program maker's web site, without protocol.
extern const char* const kMakerSite;

// The address of a web shortcut (".url") file: its "URL", else the maker's site.
std::string ShortcutAddress(const std::string& path);

class TAddressRow : public QObject {
  Q_OBJECT
 public:
  explicit TAddressRow(QWidget* owner);

  // Fills the address box with the entries, keeping the typed text.
  void SetEntries(const std::vector<std::string>& entries);
  // The open dialog, then UseChosenFile.
  void Browse();
  // A shortcut gives its address and protocol; a local file is linked from a project page, or
  // outside a project goes in as a file URL.
  void UseChosenFile(const std::string& path);
  // An address with its protocol: the protocol into the type box ("http://" when it has none),
  // the rest into the address box.
  void UseAddress(const std::string& url);
  // The URI type followed by the address.
  std::string Address() const;

  QComboBox *TypeBox, *URLEd;
  QPushButton* SelectUrlBtn;
  TAddressPopup* Popup;
};
