#include "shell/commands/commandicons.h"

#include <QStandardPaths>

#include "platform/files/files.h"

namespace {

struct TIconNames {
  const char* Theme;  // standard name; nullptr: our own only
  const char* Own;    // file name in the "icons" folder, without ".svg"
};

const TIconNames kIcons[kCommandIconCount] = {
    {"document-new", "document-new"},
    {"document-open", "document-open"},
    {"document-save", "document-save"},
    {nullptr, "document-save-all"},
    {"window-close", "page-close"},
    {"document-print", "document-print"},
    {nullptr, "project-open"},
    {nullptr, "project-save"},
    {nullptr, "project-close"},
    {nullptr, "project-add-files"},
    {"format-indent-more", "format-indent-more"},
    {"format-indent-less", "format-indent-less"},
    {nullptr, "word-wrap"},
    {"help-browser", "help-browser"},
    {"preferences-system", "preferences"},
    {nullptr, "gutter"},
    {nullptr, "line-numbers"},
    {nullptr, "hidden-chars"},
    {nullptr, "help-context"},
    {"document-properties", "document-properties"},
    {nullptr, "publish-file"},
    {nullptr, "publish-project"},
    {nullptr, "validate"},
    {nullptr, "project-new"},
    {nullptr, "project-recent"},
    {nullptr, "document-recent"},
    {"internet-web-browser", "web-browser"},
    {"application-x-executable", "run-program"},
};

// A platform that names no theme gets the installed themes' folders and the base theme; the
// installed theme "Tango" fills in what the desktop's theme lacks. Setting the folders again
// drops the themes read before the fill-in was named.
void FindInstalledThemes() {
  static const bool done = [] {
    QStringList folders = QIcon::themeSearchPaths();
    if (QIcon::themeName().isEmpty()) {
      folders += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                           QStandardPaths::LocateDirectory);
      QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
      QIcon::setFallbackThemeName(QStringLiteral("Tango"));
    QIcon::setThemeSearchPaths(folders);
    return true;
  }();
  (void)done;
}

}  // namespace

QIcon OwnCommandIcon(int picture) {
  if (picture < 0 || picture >= kCommandIconCount) return QIcon();
  const std::string path = files::ProgramDir() + "icons\\" + kIcons[picture].Own + ".svg";
  return QIcon(QString::fromStdString(files::ToNative(path)));
}

QIcon CommandIcon(int picture) {
  if (picture < 0 || picture >= kCommandIconCount) return QIcon();
  FindInstalledThemes();
  const char* theme = kIcons[picture].Theme;
  // Our own drawing is read only when the theme has no picture of that name.
  const QIcon themed = theme ? QIcon::fromTheme(QString::fromLatin1(theme)) : QIcon();
  return themed.isNull() || themed.availableSizes().isEmpty() ? OwnCommandIcon(picture) : themed;
}
