#pragma once
// The address row of the link and object dialogs: a URI type box, an address box whose pop-up
// menu pastes the clipboard ("&Import" waits for the bookmark loader) and a browse button for
// a local file or a web shortcut.
#include <QObject>
#include <string>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QWidget;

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
  // The URI type followed by the address.
  std::string Address() const;

  QComboBox *TypeBox, *URLEd;
  QPushButton* SelectUrlBtn;
  QMenu* BookMarkMenu;
  QAction *Paste1, *Import1;
};
