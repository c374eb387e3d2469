#pragma once
// Fills the launchers of the authoring dialogs: the HTML file wizard (HtmlWizardLauncher) and the
// new file wizard ("FileWizard"), the builders, the tag dialogs and the image optimizer (for
// files and for grabbed pictures). The program calls it once at start.
void RegisterAuthoringLaunchers();
