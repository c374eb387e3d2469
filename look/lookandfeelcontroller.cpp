/*
 * Forwards reads and writes to the root, falling back to lfUltraFlat and false once it is freed.
 */
#include "look/lookandfeelcontroller.h"

TlkLookAndFeelController::TlkLookAndFeelController() {
  if (TlkLookAndFeel* root = GetRootLookAndFeel()) root->AddChangeListener(this);
}

TlkLookAndFeelController::~TlkLookAndFeelController() {
  // Must run in this destructor: in the base destructor IsLookAndFeelController would already
  // answer false, and the root would not count the controller out.
  if (TlkLookAndFeel* root = GetRootLookAndFeel()) root->RemoveChangeListener(this);
}

TlkLookAndFeelKind TlkLookAndFeelController::Kind() const {
  TlkLookAndFeel* root = GetRootLookAndFeel();
  return root ? root->Kind() : lfUltraFlat;
}

void TlkLookAndFeelController::SetKind(TlkLookAndFeelKind value) {
  if (TlkLookAndFeel* root = GetRootLookAndFeel()) root->SetKind(value);
}

bool TlkLookAndFeelController::NativeStyle() const {
  TlkLookAndFeel* root = GetRootLookAndFeel();
  return root && root->NativeStyle();
}

void TlkLookAndFeelController::SetNativeStyle(bool value) {
  if (TlkLookAndFeel* root = GetRootLookAndFeel()) root->SetNativeStyle(value);
}
