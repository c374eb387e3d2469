#pragma once
// The sample page that the wizards show through the main window's "&Browse with" menu: a
// private file of this run (SamplePagePath), written by the wizard when a browser is chosen.
#include <functional>

#include "project/text/sampletext.h"

// Filled by the main window: pops up "&Browse with" at a global position; choosing a browser
// calls write (which writes SamplePagePath()) and runs the browser on the sample page. Closing
// the menu without a choice writes nothing.
using TSamplePopup = std::function<void(int x, int y, std::function<void()> write)>;
inline TSamplePopup& BrowseWithSamplePopup() {
  static TSamplePopup popup;
  return popup;
}
