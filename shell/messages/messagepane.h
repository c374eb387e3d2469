#pragma once
// The message list: lines with the places they point to; a double click on a line with a place
// opens its file there.
#include <memory>
#include <string>
#include <vector>

#include "project/mainwindow.h"

class QListWidget;
class TEditorPages;
class TMyEdit;
class TUnit;
class TProjectSession;

class TMessagePane {
 public:
  TMessagePane(QListWidget& list, TEditorPages& pages, TProjectSession& session);

  // Appends a line; the list owns the place record.
  void AddMessageLine(const std::string& text, std::unique_ptr<TMessObj> place);
  // A line with a place when any of the place's values is given.
  void AddMessage(const std::string& text, const std::string& fileName, int column, int line,
                  int unitIndex, int rootIndex);
  // Opens the line's file (the project's page when it is a project file) with the caret there.
  void OpenLine(int row);
  void Clear();

 private:
  TMyEdit* UnitPage(TUnit& unit);
  TMyEdit* FilePage(const std::string& fileName);

  QListWidget& list_;
  TEditorPages& pages_;
  TProjectSession& session_;
  std::vector<std::unique_ptr<TMessObj>> places_;  // one per line; nullptr without a place
};
