#pragma once
// The spell windows are laid out in pixels for a small 8-point font; with a larger font their
// controls and sizes grow in proportion, as dialog units do, and as far as the widest push
// button caption needs, so that no caption is cut.
class QWidget;

void ScaleToFont(QWidget* form);
