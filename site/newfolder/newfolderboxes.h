#pragma once
// The "New folder..." and "New subfolder..." buttons of the dialogs with place boxes: the New
// folder dialog opens for the boxes' root (and folder), and after OK the boxes take its folder
// list and selection and its subfolder list (and subfolder selection); Cancel leaves them alone.
class QComboBox;
class QWidget;

struct TPlaceBoxes {
  QComboBox* Root;
  QComboBox* Dir;
  QComboBox* SubDir;
};

void NewFolderForBoxes(QWidget* parent, const TPlaceBoxes& boxes, bool subFolder);
