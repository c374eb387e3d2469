#pragma once
// Tearing a detachable menu off into its sub item's detaching bar. Pressed on the detach bar,
// the menu holds the mouse and keyboard grab on the manager's capture window (its owner form)
// and returns; the tearing runs on the events that follow. The first time the cursor leaves the
// detach bar widened by 15 pixels the menu closes and the bar floats under the cursor (a docked
// bar is taken out of its dock), following it; back inside, the bar goes and the menu opens
// again. Releasing the button leaves the bar floating and closes the menus. Escape, or a lost
// grab, opens the menu again and takes a torn-off bar away.
#include <QObject>
#include <QPointer>
#include <QRect>

class TbxBar;
class TbxBarItemControl;
class TbxBarManager;
class TbxBarSubMenuControl;
class TCustombxBarSubItem;

class TMenuDetach : public QObject {
  Q_OBJECT

 public:
  // Fires the sub item's OnDetaching, then starts when the menu can detach: it is detachable,
  // its sub item names a detaching bar and that bar is not the toolbar the chain hangs from.
  static void Start(TbxBarSubMenuControl& menu);
  static bool Running();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class TEnd { Drop, Cancel, Back };
  TMenuDetach(TbxBarManager& manager, TbxBar& bar, TbxBarItemControl* opener, QRect area,
              QWidget& capture);
  void Moved(QPoint cursor);
  void TearOff(QPoint cursor);
  // Centres the floating bar's window on the cursor, its caption's middle at the cursor.
  void Follow(QPoint cursor);
  void ReopenMenu();
  void End(TEnd how);

  TbxBarManager& manager_;
  TbxBar& bar_;
  QPointer<TbxBarItemControl> opener_;
  QRect area_;
  QPointer<QWidget> capture_;
  bool tornOff_ = false;
  bool ended_ = false;
};
