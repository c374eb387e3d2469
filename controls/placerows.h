#pragma once
// The place rows of the dialogs that put files and folders into a project: "&Root:", "&Folder:"
// with its new-folder button and "&Subfolder:" with its new-subfolder button, in rows 0 to 2 of
// a grid. Labels RootLbl, DirLbl and SubDirLbl; boxes RootBox, DirBox and SubDirBox; buttons
// NewDirBtn and NewSubDirBtn.
class QComboBox;
class QGridLayout;
class QPushButton;

struct TPlaceRows {
  QComboBox *RootBox, *DirBox, *SubDirBox;
  QPushButton *NewDirBtn, *NewSubDirBtn;
};

TPlaceRows AddPlaceRows(QGridLayout& grid, const char* newDirCaption,
                        const char* newSubDirCaption);
