#pragma once
// Installs, once per process, the factory that gives flat combo boxes their accessible
// interface; the interface is made only when an assistive technology asks for one.
void InstallFlatComboAccessibility();
