#pragma once
// Fills the launchers of the authoring dialogs: the HTML file wizard (HtmlWizardLauncher) and the
// new file wizard ("FileWizard"), the builders and the tag dialogs. The program calls it once at
// start.
void RegisterAuthoringLaunchers();
