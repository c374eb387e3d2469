#pragma once
// While the customizing form is open, the owner forms of every manager take no user input
// except in their bar windows (which take the dropped commands) and in whatever holds the mouse
// or keyboard grab (an item drag runs on its capture window). An application event filter, so
// nothing is disabled; it ends with this object, also when an owner form went meanwhile.
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

class TbxOwnerInputBlock : public QObject {
  Q_OBJECT

 public:
  // Blocks the owner forms of every live manager, except `form` itself.
  explicit TbxOwnerInputBlock(const QWidget* form);
  ~TbxOwnerInputBlock() override;
  TbxOwnerInputBlock(const TbxOwnerInputBlock&) = delete;
  TbxOwnerInputBlock& operator=(const TbxOwnerInputBlock&) = delete;

  bool Blocks(const QWidget& widget) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> owners_;
};
