#pragma once
// A floating bar shown before its owner form is on the screen (a layout restored at start) would
// lie under the owner once that is mapped. This maps it again over the owner, transient for it,
// once the owner's window is exposed; nothing when it is already.
class QWidget;

void KeepAboveOwnerOnceShown(QWidget& floating);
