/*
 * Creates the widgets of the three rows, names them and puts them into the caller's grid. They
 * start without a parent; the layout hands them to the widget it is installed on, so the returned
 * pointers do not own them.
 */
#include "controls/placerows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/dialoghelpers.h"

namespace {

void AddRow(QGridLayout& grid, int row, const char* labelName, const char* caption, QWidget* box,
            QWidget* button) {
  auto* label = Named(new QLabel(caption), labelName);
  // The buddy makes the label's & letter move the focus to the box.
  label->setBuddy(box);
  grid.addWidget(label, row, 0);
  grid.addWidget(box, row, 1);
  // Null leaves the third column empty, as in the root row.
  if (button) grid.addWidget(button, row, 2);
}

}  // namespace

TPlaceRows AddPlaceRows(QGridLayout& grid, const char* newDirCaption,
                        const char* newSubDirCaption) {
  TPlaceRows rows;
  rows.RootBox = Named(new QComboBox, "RootBox");
  rows.DirBox = Named(new QComboBox, "DirBox");
  rows.SubDirBox = Named(new QComboBox, "SubDirBox");
  rows.NewDirBtn = Named(new QPushButton(newDirCaption), "NewDirBtn");
  rows.NewSubDirBtn = Named(new QPushButton(newSubDirCaption), "NewSubDirBtn");
  AddRow(grid, 0, "RootLbl", "&Root:", rows.RootBox, nullptr);
  AddRow(grid, 1, "DirLbl", "&Folder:", rows.DirBox, rows.NewDirBtn);
  AddRow(grid, 2, "SubDirLbl", "&Subfolder:", rows.SubDirBox, rows.NewSubDirBtn);
  return rows;
}
