#pragma once
// The program's one Options dialog, made at start and kept for the run by the caller. Its
// launchers: "LoadOptions" fills it once (the main window's start), "Options" shows it.
#include <QDialog>
#include <memory>

std::unique_ptr<QDialog> RegisterOptionsLauncher();
