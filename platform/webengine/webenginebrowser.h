#pragma once
// The embedded browser over Qt WebEngine, whose module is loaded when the first browser is made.
#include <QString>

// Before the application object: asks Qt for the OpenGL context shared among all, which the engine
// needs; when running as root without Chromium flags of the user's, turns Chromium's sandbox off
// (it refuses to run as root).
void PrepareWebEngine();
// Makes Qt WebEngine the program's browser, its module loaded from the folder.
void RegisterWebEngineBrowser(const QString& moduleFolder);
