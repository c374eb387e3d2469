/*
 * Resolves a shell folder number to an existing directory through a fixed table and Qt's standard
 * locations. The number picks a row, the row's location gives the user's writable path, and a
 * subfolder is added where the row names one. Nothing is created: a number without a row and a
 * path that is no directory both end as an empty string.
 */
#include "platform/folders/specialfolders.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <iterator>

namespace files {
namespace {

struct TSpecialFolder {
  int csidl;
  QStandardPaths::StandardLocation location;
  // Never null, as the lookup reads its first character; written without a leading "/", which is
  // added when joining.
  const char* below;  // a folder inside the location, or ""
};

// Several numbers share a location, so a path cannot be turned back into its number.
constexpr TSpecialFolder kFolders[] = {
    {0x02, QStandardPaths::ApplicationsLocation, ""},            // programs
    {0x05, QStandardPaths::DocumentsLocation, ""},               // personal
    {0x07, QStandardPaths::GenericConfigLocation, "autostart"},  // startup
    {0x0B, QStandardPaths::ApplicationsLocation, ""},            // start menu
    {0x10, QStandardPaths::DesktopLocation, ""},                 // desktop directory
    {0x14, QStandardPaths::FontsLocation, ""},                   // fonts
    {0x15, QStandardPaths::TemplatesLocation, ""},               // templates
    {0x16, QStandardPaths::ApplicationsLocation, ""},            // common start menu
    {0x17, QStandardPaths::ApplicationsLocation, ""},            // common programs
    {0x18, QStandardPaths::GenericConfigLocation, "autostart"},  // common startup
    {0x19, QStandardPaths::DesktopLocation, ""},                 // common desktop directory
    {0x1A, QStandardPaths::GenericDataLocation, ""},             // application data
};

}  // namespace

std::string SpecialFolderPath(int csidl) {
  const auto found = std::find_if(std::begin(kFolders), std::end(kFolders),
                                  [csidl](const TSpecialFolder& f) { return f.csidl == csidl; });
  if (found == std::end(kFolders)) return {};
  QString folder = QStandardPaths::writableLocation(found->location);
  if (*found->below) folder += QLatin1Char('/') + QLatin1String(found->below);
  // writableLocation only names a path, which need not exist. isDir follows symbolic links, so a
  // link to a folder counts.
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder.toStdString() : std::string();
}

}  // namespace files
