#pragma once
// Installs and removes the factory of the bar windows', item controls' and docks' accessible
// interfaces; an interface is made only when an assistive technology asks for one.
void InstallBarAccessibility();
void RemoveBarAccessibility();
