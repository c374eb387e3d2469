#pragma once
// The manager's background pictures: Bar is tiled under the docks and floating toolbars (a new or
// removed picture re-applies the manager's style, which repaints the bars); SubMenu is kept for
// the menus. Both are empty by default.
#include <QImage>

class TbxBarManager;

class TbxBarBackgrounds {
 public:
  explicit TbxBarBackgrounds(TbxBarManager& manager) : manager_(manager) {}

  const QImage& Bar() const { return bar_; }
  void SetBar(const QImage& value);
  const QImage& SubMenu() const { return subMenu_; }
  void SetSubMenu(const QImage& value) { subMenu_ = value; }
  void Assign(const TbxBarBackgrounds& source);

 private:
  TbxBarManager& manager_;
  QImage bar_;
  QImage subMenu_;
};
