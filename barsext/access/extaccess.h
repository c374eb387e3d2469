#pragma once
// Installs and removes the factory of the extended items' accessible interfaces.
void InstallBarExtAccessibility();
void RemoveBarExtAccessibility();
