#pragma once
// A floating bar shown before its owner form (a layout restored at start) would lie under the
// owner once that is mapped. This raises it over the owner, transient for it, right after the
// owner shows; nothing when the owner is already visible.
class QWidget;

void KeepAboveOwnerOnceShown(QWidget& floating);
