#pragma once
// Registers the launchers of the start windows: "Login", "Welcome" and "Tips", and "PrepareWelcome"
// and "PrepareTips", which build the window its launcher shows next ahead of time.
void RegisterStartWindows();
