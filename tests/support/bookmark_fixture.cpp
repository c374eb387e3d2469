/*
 * Plants a minimal Chromium profile for the import menus, removes it again, and searches a built
 * menu for an address.
 */
#include "tests/support/bookmark_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QMenu>

namespace testenv {

namespace {

std::filesystem::path ChromiumFolder() {
  // XDG_CONFIG_HOME must be set, because a path cannot be built from a null pointer.
  return std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "chromium";
}

}  // namespace

void PlantBookmark(const std::string& url) {
  const std::filesystem::path folder = ChromiumFolder();
  std::filesystem::create_directories(folder / "Default");
  std::ofstream(folder / "Local State") << "{}";
  // The address goes into the JSON unescaped, so it must hold no quotes or backslashes.
  std::ofstream(folder / "Default" / "Bookmarks")
      << R"({"roots": {"bookmark_bar": {"type": "folder", "name": "Bar", "children": [)"
      << R"({"type": "url", "name": "Planted", "url": ")" << url << R"("}]}}})";
}

void RemovePlantedBookmarks() {
  std::error_code error;
  // With an error code the call does not throw when removal fails.
  std::filesystem::remove_all(ChromiumFolder(), error);
}

QAction* FindBookmark(const QMenu* menu, const std::string& url) {
  for (QAction* item : menu->actions()) {
    if (item->statusTip().toStdString() == url) return item;
    if (item->menu())
      if (QAction* found = FindBookmark(item->menu(), url)) return found;
  }
  return nullptr;
}

}  // namespace testenv
