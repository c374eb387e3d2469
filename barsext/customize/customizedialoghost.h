#pragma once
// The customizing form's place, installed for the program's life (tests install their own):
// opens the "Customize" dialog for a manager, keeps it current through the bars' calls, and
// while it is open blocks the input of every manager's owner form outside its bar windows.
// Closing the dialog ends the manager's customizing mode, which closes the form.
#include <QPointer>
#include <memory>

#include "bars/customize/customizingservice.h"
#include "barsext/customize/customizedialog.h"

class TbxOwnerInputBlock;

class TbxCustomizingFormHost : public TbxCustomizingFormService {
 public:
  TbxCustomizingFormHost();
  ~TbxCustomizingFormHost() override;
  TbxCustomizingFormHost(const TbxCustomizingFormHost&) = delete;
  TbxCustomizingFormHost& operator=(const TbxCustomizingFormHost&) = delete;

  // The open form; nullptr while none is.
  TbxBarCustomizingForm* Form() const { return form_.data(); }

  void Show(TbxBarManager& manager) override;
  void Hide() override;
  TbxBarManager* Manager() const override { return manager_; }
  QWidget* Window() const override;
  void UpdateStyle() override;
  void UpdateHelpButton() override;
  void RemoveBar(TbxBar& bar) override;
  void UpdateBar(TbxBar& bar) override;
  void RefreshCommands() override;
  void SelectItem(TbxBarItem& item, bool force) override;
  void RefreshItemLists() override;
  void RefreshCategoryOf(TbxBarItem& item) override;
  void UpdateOptions() override;
  void FollowOwnerVisibility(bool shown) override;

 private:
  // Closes the form of a manager that is gone, telling it nothing.
  void Forget();

  TbxCustomizingFormService* previous_ = nullptr;
  TbxBarManager* manager_ = nullptr;
  QPointer<TbxBarCustomizingForm> form_;
  std::unique_ptr<TbxOwnerInputBlock> block_;
};
