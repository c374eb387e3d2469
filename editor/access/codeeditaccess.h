#pragma once
// Installs the factory of the editor's accessible interface (once; later calls do nothing): the
// editor reads as editable multi-line text with its caret and selection.
void InstallCodeEditAccessibility();
