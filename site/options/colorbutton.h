#pragma once
// A colour box: a button showing its colour (0x00BBGGRR, a system colour or "not set") that
// opens the colour dialog on a click.
#include <QPushButton>
#include <functional>

#include "project/settings/fontopt.h"

class TColorButton : public QPushButton {
 public:
  explicit TColorButton(QWidget* parent = nullptr);
  TColor Color() const { return color_; }
  void SetColor(TColor color);  // no change notice
  std::function<void()> OnChange;

 private:
  void Pick();
  TColor color_ = clNone;
};
