#pragma once
// The embedded browser over Qt WebEngine.

// Before the application object: shares OpenGL contexts and, when running as root without
// Chromium flags of the user's, turns Chromium's sandbox off (it refuses to run as root).
void PrepareWebEngine();
// Makes Qt WebEngine the program's browser.
void RegisterWebEngineBrowser();
