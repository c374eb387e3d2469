#pragma once
// Gives every shown bar of a manager its toolbar window: made when the bar is shown, placed in
// the dock of its docking style or floating at its stored place, told of the bar's changes, and
// freed when the bar is hidden: it lets go of the bar's links at once and goes itself later,
// since it may be handling the click that hid the bar.
#include <QPointer>
#include <functional>
#include <unordered_map>

#include "bars/model/types.h"
#include "bars/window/barwindows.h"

class TbxBarControl;
class TbxBarManager;
class TbxDockControl;

class TToolbarWindowHost : public TbxBarWindowHost {
 public:
  // The dock of a docking style on the manager's form; nullptr where there is none (the bar
  // then floats).
  using TDockFor = std::function<TbxDockControl*(TbxBarDockingStyle)>;

  // Installs itself on the manager; the destructor removes it from a manager still alive and
  // frees the windows.
  TToolbarWindowHost(TbxBarManager& manager, TDockFor dockFor);
  ~TToolbarWindowHost() override;
  TToolbarWindowHost(const TToolbarWindowHost&) = delete;
  TToolbarWindowHost& operator=(const TToolbarWindowHost&) = delete;

  // The window of a shown bar; nullptr for a hidden one.
  TbxBarControl* WindowOf(const TbxBar& bar) const;

  void CreateBarWindow(TbxBar& bar) override;
  void DestroyBarWindow(TbxBar& bar) override;
  void BarChanged(TbxBar& bar) override;
  void BarLookChanged(TbxBar& bar) override;

 private:
  // The bar's dock control, else the one it last lay in or the edge dock of its style; nullptr
  // floating.
  TbxDockControl* DockOf(const TbxBar& bar) const;
  // Docks the window as the bar says, or floats it at the bar's stored place.
  void Place(TbxBarControl& window, TbxBar& bar);

  QPointer<TbxBarManager> manager_;
  TDockFor dockFor_;
  std::unordered_map<const TbxBar*, QPointer<TbxBarControl>> windows_;
};
