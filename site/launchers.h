#pragma once
// Registers the publishing windows as launchers of the main window's commands.
void RegisterSiteLaunchers();
