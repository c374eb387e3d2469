#pragma once
// Which bar managers a key is for. The form of the widget that takes the key counts when it is
// enabled: its own manager (FormManager); KeyManager is the same, or for a form without one the
// main form's manager when that serves other forms (AllowCallFromAnotherForm) and the main form
// takes input. A form without a manager takes KeyManager as its FormManager too.
class QWidget;
class TbxBar;
class TbxBarControl;
class TbxBarManager;

struct TKeyManagers {
  TbxBarManager* Form = nullptr;
  TbxBarManager* Key = nullptr;
};

TKeyManagers FindKeyManagers(const QWidget& receiver);

// The window of a shown bar; nullptr while the bar has none or it is hidden.
TbxBarControl* ShownBarWindow(const TbxBar& bar);
// The shown window of the manager's main menu bar; nullptr without one.
TbxBarControl* MainMenuBarWindow(const TbxBarManager& manager);
