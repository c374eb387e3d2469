#pragma once
// The customizing form's place, installed for the program's life: a small modeless window
// titled "Customize" with its Close button, which ends the manager's customizing mode. Closing
// the window ends it too.
#include <QPointer>

#include "bars/customize/customizingform.h"

class QDialog;

class TbxCustomizingFormSlot : public TbxCustomizingFormService {
 public:
  TbxCustomizingFormSlot();
  ~TbxCustomizingFormSlot() override;
  TbxCustomizingFormSlot(const TbxCustomizingFormSlot&) = delete;
  TbxCustomizingFormSlot& operator=(const TbxCustomizingFormSlot&) = delete;

  void Show(TbxBarManager& manager) override;
  void Hide() override;
  TbxBarManager* Manager() const override { return manager_; }
  QWidget* Window() const override;
  void UpdateStyle() override {}
  void UpdateHelpButton() override {}
  void RemoveBar(TbxBar&) override {}
  void UpdateBar(TbxBar&) override {}
  void RefreshCommands() override {}
  void SelectItem(TbxBarItem&, bool) override {}
  void RefreshItemLists() override {}
  void RefreshCategoryOf(TbxBarItem&) override {}
  void UpdateOptions() override {}
  void FollowOwnerVisibility(bool shown) override;

 private:
  TbxCustomizingFormService* previous_ = nullptr;
  TbxBarManager* manager_ = nullptr;
  QPointer<QDialog> window_;
};
