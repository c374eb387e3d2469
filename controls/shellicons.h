#pragma once
// The icons of the folder tree's items, from the desktop's icon provider: the desktop, the
// computer, volumes and folders share one icon each; a file has the icon of its type. A link
// gets an arrow in its lower left corner.
#include <QFileIconProvider>
#include <QIcon>
#include <map>
#include <string>

#include "controls/itemidlist.h"

class TShellIcons {
 public:
  // The icon of the item at the absolute list with the attributes (shellns bits) and native path.
  QIcon For(std::string_view absolute, unsigned attributes, const std::string& path,
            bool linkOverlay);

 private:
  QIcon Shared(QFileIconProvider::IconType type, bool link);

  QFileIconProvider provider_;
  std::map<std::pair<int, bool>, QIcon> shared_;
};

// The index of a native path's icon in the process-wide list of item icons, which stands for
// the system image list: one entry per kind of icon (a folder, a volume, a file type), added at
// its first use. -1 when there is nothing at the path.
int PathIconIndex(const std::string& nativePath);