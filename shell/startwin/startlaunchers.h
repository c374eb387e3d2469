#pragma once
// Registers the launchers of the start windows: "Login", "Welcome" and "Tips".
void RegisterStartWindows();
