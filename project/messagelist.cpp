/*
 * Passes a line of text to the main window, with a place record when there is a position to point
 * to.
 */
#include "project/messagelist.h"

#include <memory>

#include "project/mainwindow.h"
#include "project/programstate.h"

void AddMessage(const std::string& text, const std::string& fileName, int column, int line,
                int unitIndex, int rootIndex) {
  IMainWindow* window = Program().MainWindow;
  if (!window) return;
  std::unique_ptr<TMessObj> place;
  // A file name alone makes no place: with all four numbers at their defaults the window gets a
  // null pointer.
  if (column != 0 || line != 0 || unitIndex != -1 || rootIndex != -1) {
    place = std::make_unique<TMessObj>();
    place->Column = column;
    place->Line = line;
    place->UnitIndex = unitIndex;
    place->RootIndex = rootIndex;
    place->FileName = fileName;
  }
  window->AddMessageLine(text, std::move(place));
}
