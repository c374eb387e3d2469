/*
 * Counts the calls to Show, Hide and UpdateStyle and lists the bars and items handed to RemoveBar
 * and RefreshCategoryOf, for tests to read from the public fields. Show and Hide also set and
 * clear the manager that Manager() returns. The other notifications are accepted and ignored.
 */
#pragma once
// A customizing form for tests: installed while it lives, it records what the bars asked of it
// and has no window.
#include <vector>

#include "bars/customize/customizingservice.h"

namespace barstest {

class CustomizingFormStub : public TbxCustomizingFormService {
 public:
  // InstallCustomizingForm hands back the service it replaced; the destructor puts that one back,
  // so nested stubs must go in reverse order.
  CustomizingFormStub() : previous_(InstallCustomizingForm(this)) {}
  ~CustomizingFormStub() override { InstallCustomizingForm(previous_); }
  CustomizingFormStub(const CustomizingFormStub&) = delete;
  CustomizingFormStub& operator=(const CustomizingFormStub&) = delete;

  void Show(TbxBarManager& manager) override {
    manager_ = &manager;
    ++shows;
  }
  void Hide() override {
    manager_ = nullptr;
    ++hides;
  }
  TbxBarManager* Manager() const override { return manager_; }
  QWidget* Window() const override { return window; }
  void UpdateStyle() override { ++styleUpdates; }
  void UpdateHelpButton() override {}
  void RemoveBar(TbxBar& bar) override { removedBars.push_back(&bar); }
  void UpdateBar(TbxBar&) override {}
  void RefreshCommands() override {}
  void SelectItem(TbxBarItem&, bool) override {}
  void RefreshItemLists() override {}
  void RefreshCategoryOf(TbxBarItem& item) override { refreshedCategories.push_back(&item); }
  void UpdateOptions() override {}
  void FollowOwnerVisibility(bool) override {}

  int shows = 0;
  int hides = 0;
  int styleUpdates = 0;
  // Not owned; stays null unless a test sets it.
  QWidget* window = nullptr;
  std::vector<TbxBar*> removedBars;
  std::vector<TbxBarItem*> refreshedCategories;

 private:
  TbxCustomizingFormService* previous_ = nullptr;
  TbxBarManager* manager_ = nullptr;
};

}  // namespace barstest
