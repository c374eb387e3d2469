#pragma once
// Closed menu windows of a manager kept for the next menu, as a QMenu keeps its window: opening
// one again reuses its native window and backing store instead of making new ones.
#include <QObject>
#include <QPointer>
#include <vector>

class TbxBarManager;
class TbxBarSubMenuControl;

class TMenuWindowPool : public QObject {
  Q_OBJECT

 public:
  // The manager's pool, made on first use; it frees the windows it keeps when the manager goes.
  static TMenuWindowPool& Of(TbxBarManager& manager);

  // A kept window, or null.
  TbxBarSubMenuControl* Take();
  // Keeps a closed window; false when the pool is full or the manager is going.
  bool Keep(TbxBarSubMenuControl& window);

 private:
  explicit TMenuWindowPool(TbxBarManager& manager);
  void FreeAll();

  TbxBarManager& manager_;
  std::vector<QPointer<TbxBarSubMenuControl>> idle_;
};
