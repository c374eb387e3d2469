#pragma once
// A top-level window's constant alpha as its opacity, where the window system lets programs
// change it (windowcaps::WindowOpacity); elsewhere windows stay opaque.
class QWidget;

// Alpha from 0 (clear) to 255 (opaque) for the window that holds `widget`.
void SetLayeredWindowAlpha(QWidget& widget, int alpha);
