#pragma once
// An item that puts a widget of its form on a bar: each shown link's control keeps the widget,
// inside a borderless host window, over the link's rectangle of the bar window. The widget's
// own resizes re-lay out the links.
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>

#include "bars/items/item.h"

class TPlaceForm;

class TbxBarControlContainerItem : public TbxBarItem {
  Q_OBJECT

 public:
  explicit TbxBarControlContainerItem(QObject* owner);
  ~TbxBarControlContainerItem() override;

  const char* ClassName() const override { return "TbxBarControlContainerItem"; }

  QWidget* Control() const { return control_; }
  // Throws EbxBarError when another container item of the manager hosts the widget already;
  // the old widget leaves the host window.
  void SetControl(QWidget* value);
  // The widget's size as its owner last set it; the size the link controls give it while placing
  // it over a stretched link does not count.
  QSize ControlSize() const { return controlSize_; }

  // The host window the link controls place over their rectangle.
  TPlaceForm& PlaceForm() const { return *placeForm_; }
  // A link control that is positioning the widget raises this, so that the resize it causes
  // does not re-lay out the links again.
  bool Positioning = false;
  // Before a link control places the widget. A widget resized while hidden hears of it only
  // when shown: a size that is neither the remembered one nor the one a link control gave it is
  // its owner's, and the links re-lay out (after the painting that asks). True then.
  bool TakeHiddenResize();
  // The size a link control gave the widget.
  void SetPlacedSize(QSize size) { placedSize_ = size; }
  // A link control is going away: the host window forgets it, and leaves the control's bar
  // window when it stands there (a control in another window, such as the "More Buttons"
  // window, leaves the widget where it is).
  void HideHostedControl(const TbxBarItemControl& control);

  bool CanDirectClick() const override { return false; }
  // The widget belongs to one place: no command drags another link of it onto a bar.
  bool HideInCommandList() const override { return true; }
  bool CanUseAccelerator(const TbxBarItemLink& link) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReleaseControl();
  void ControlDestroyed();

  std::unique_ptr<TPlaceForm> placeForm_;
  QPointer<QWidget> control_;
  QSize controlSize_;
  QSize placedSize_;
};
