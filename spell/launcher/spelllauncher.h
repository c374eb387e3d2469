#pragma once
// The main window's spell command: checks the active page with the main window's spell checker.
class QWidget;
class TSpellChecker;

// Registers the "SpellCheck" launcher.
void RegisterSpellCheck();
// The spell checker of a main window, made on first use.
TSpellChecker& MainWindowSpellChecker(QWidget* mainWindow);
