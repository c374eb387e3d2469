#pragma once
// Fills the main window's launchers with the site dialogs ("NewFolder", "AddFiles",
// "PublishProject", ...). The program calls it once at start, before the main window is made.
void RegisterSiteLaunchers();
