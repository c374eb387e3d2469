#pragma once
// Registers the "Options" launcher: the one Options dialog of the run, filled on first use.
void RegisterOptionsLauncher();
