#pragma once
// Edits the root look-and-feel from a form: its Kind and NativeStyle are the root's. The root's
// assigned values are dropped when the last controller goes.
#include "look/lookandfeel.h"

class TlkLookAndFeelController : public IlkLookAndFeelChangeListener {
 public:
  TlkLookAndFeelController();
  ~TlkLookAndFeelController() override;
  TlkLookAndFeelController(const TlkLookAndFeelController&) = delete;
  TlkLookAndFeelController& operator=(const TlkLookAndFeelController&) = delete;

  TlkLookAndFeelKind Kind() const;
  void SetKind(TlkLookAndFeelKind value);
  bool NativeStyle() const;
  void SetNativeStyle(bool value);

  void LookAndFeelChanged(TlkLookAndFeel*, TlkLookAndFeelValues) override {}
  void LookAndFeelDestroying(TlkLookAndFeel*) override {}
  bool IsLookAndFeelController() const override { return true; }
};
