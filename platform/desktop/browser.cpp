/*
 * Holds two program-wide settings, the renderer factory and the source of site roots, and makes
 * browsers with the first, giving nullptr when it is empty or throws.
 */
#include "platform/desktop/browser.h"

TBrowserFactory& BrowserFactory() {
  static TBrowserFactory factory;
  return factory;
}

std::function<std::vector<std::string>()>& BrowserSiteRoots() {
  static std::function<std::vector<std::string>()> roots;
  return roots;
}

TBrowserControl* CreateBrowserControl(QWidget* parent) {
  if (!BrowserFactory()) return nullptr;
  try {
    return BrowserFactory()(parent);
  } catch (...) {
    return nullptr;
  }
}
