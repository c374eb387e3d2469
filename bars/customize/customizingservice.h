#pragma once
// The customizing form as the bars see it: one form at most in the process, editing the bars of
// one manager. The form lives above the bars; it installs itself here at start-up, and the bars
// reach it only through these calls. Every call but ShowCustomizingForm does nothing while no
// form is open or none is installed.
class QWidget;
class TbxBar;
class TbxBarItem;
class TbxBarManager;

class TbxCustomizingFormService {
 public:
  virtual ~TbxCustomizingFormService() = default;

  // Opens the form for the manager; nothing while one is open.
  virtual void Show(TbxBarManager& manager) = 0;
  // Closes the open form.
  virtual void Hide() = 0;
  // The manager the open form edits; nullptr while none is open.
  virtual TbxBarManager* Manager() const = 0;
  // The open form's window (a drag over it is over no bar).
  virtual QWidget* Window() const = 0;

  // The manager's style, look or help button changed.
  virtual void UpdateStyle() = 0;
  virtual void UpdateHelpButton() = 0;
  // A bar left the manager, or its caption or visibility changed.
  virtual void RemoveBar(TbxBar& bar) = 0;
  virtual void UpdateBar(TbxBar& bar) = 0;
  // An item's caption, description, glyph or button style changed.
  virtual void RefreshCommands() = 0;
  virtual void SelectItem(TbxBarItem& item, bool force) = 0;
  // After an item was destroyed.
  virtual void RefreshItemLists() = 0;
  virtual void RefreshCategoryOf(TbxBarItem& item) = 0;
  // Reloads the options from the manager.
  virtual void UpdateOptions() = 0;
  // The owner form was shown or hidden.
  virtual void FollowOwnerVisibility(bool shown) = 0;
};

// Installs the form's service (nullptr removes it); returns the one installed before.
TbxCustomizingFormService* InstallCustomizingForm(TbxCustomizingFormService* service);

// Show opens the form unless one is open; hide closes it.
void ShowCustomizingForm(TbxBarManager& manager, bool show);
// The manager of the open form; nullptr while none is open.
TbxBarManager* GetCustomizingForm();
QWidget* GetCustomizingFormWindow();
void UpdateCustomizingFormStyle();
void UpdateCustomizingFormHelpButton();
void RemoveBarFromCustomizingForm(TbxBar& bar);
void UpdateBarInCustomizingForm(TbxBar& bar);
void RefreshCustomizingFormCommands();
void SelectItemInCustomizingForm(TbxBarItem& item, bool force);
void RefreshCustomizingFormItemLists();
void RefreshCustomizingFormCategoryOf(TbxBarItem& item);
void UpdateCustomizingFormOptions();
void CustomizingFormFollowOwner(bool shown);
