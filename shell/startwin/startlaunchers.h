#pragma once
// Registers the launchers of the start windows: "Login", "Welcome" and "Tips", "TipsAside" (the
// tips beside the main window, which keeps the keyboard), and "PrepareWelcome" and "PrepareTips",
// which build the window its launcher shows next ahead of time.
void RegisterStartWindows();
