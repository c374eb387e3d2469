/*
 * Holds the one renderer factory and makes browsers with it, turning an empty factory or an
 * exception into nullptr.
 */
#include "platform/browser.h"

TBrowserFactory& BrowserFactory() {
  static TBrowserFactory factory;
  return factory;
}

TBrowserControl* CreateBrowserControl(QWidget* parent) {
  if (!BrowserFactory()) return nullptr;
  try {
    return BrowserFactory()(parent);
  } catch (...) {
    return nullptr;
  }
}
