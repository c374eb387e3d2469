#pragma once
// Registers the control container item with its link control, and removes it again.
void RegisterControlContainerItem();
void UnregisterControlContainerItem();
