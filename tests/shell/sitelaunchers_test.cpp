/*
 * Compares two tables that are filled separately: the launchers RegisterSiteLaunchers adds and the
 * launcher names in the command table.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell/commands/commandtable.h"
#include "shellapi/shellservices.h"
#include "site/launchers.h"

// The site dialogs fill the launchers that the main window's commands name.
TEST(SiteLaunchers, FillTheLaunchersOfTheProjectCommands) {
  Launchers().clear();
  RegisterSiteLaunchers();
  // A launcher named by several commands counts once, and names without a registered launcher are
  // passed over.
  std::set<std::string> used;
  for (const TCommandDef& command : CommandTable())
    if (Launchers().count(command.Launcher)) used.insert(command.Launcher);
  EXPECT_EQ(used,
            (std::set<std::string>{
                "AddFiles", "BrowseFtp", "CreateMirror", "CreateRoot", "DirImport",
                "FileProperties", "Maintenance", "MirrorProperties", "NewFolder", "OpenFromWeb",
                "PageProperties", "ProjectProperties", "ProjectWizard", "PublishProject",
                "RemoveMirror", "RemoveRoot", "RootProperties", "SiteMap", "Statistics"}));
  // The table is shared by the whole process, so it is emptied for later tests.
  Launchers().clear();
}
