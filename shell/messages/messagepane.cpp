#include "shell/messages/messagepane.h"

#include <QListWidget>
#include <algorithm>
#include <string_view>

#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/pages/editorpages.h"
#include "shell/session/projectsession.h"
#include "shellapi/myedit.h"

TMessagePane::TMessagePane(QListWidget& list, TEditorPages& pages, TProjectSession& session)
    : list_(list), pages_(pages), session_(session) {
  QObject::connect(&list_, &QListWidget::itemDoubleClicked, &list_,
                   [this](QListWidgetItem* item) { OpenLine(list_.row(item)); });
}

void TMessagePane::AddMessageLine(const std::string& text, std::unique_ptr<TMessObj> place) {
  list_.addItem(wintext::ToQt(text));
  places_.push_back(std::move(place));
}

void TMessagePane::AddMessage(const std::string& text, const std::string& fileName, int column,
                              int line, int unitIndex, int rootIndex) {
  std::unique_ptr<TMessObj> place;
  if (column != 0 || line != 0 || unitIndex != -1 || rootIndex != -1) {
    place = std::make_unique<TMessObj>();
    *place = TMessObj{column, line, unitIndex, rootIndex, fileName};
  }
  AddMessageLine(text, std::move(place));
}

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Whether a line's file name is the path: the path itself, or its end as the project shows it
// (either separator).
bool Names(std::string_view name, std::string_view path) {
  if (name.size() > path.size()) return false;
  const std::size_t rest = path.size() - name.size();
  for (std::size_t i = 0; i < name.size(); ++i)
    if (name[i] != path[rest + i] && !(IsSeparator(name[i]) && IsSeparator(path[rest + i])))
      return false;
  return rest == 0 || IsSeparator(path[rest - 1]);
}

TUnit* UnitNamed(const TProject& project, const std::string& fileName) {
  for (const auto& root : project.Roots)
    for (const auto& unit : root->Units)
      if (unit->FullPath == fileName) return unit.get();
  return nullptr;
}

// The project file of the place. Indexes move when a file leaves the project or another project
// opens: a place that names its file is that file wherever it is now, or none.
TUnit* ProjectUnit(const TMessObj& place) {
  TProject* project = Program().CurrentProject;
  if (!project || place.RootIndex < 0 || place.UnitIndex < 0) return nullptr;
  TUnit* unit = project->GetUnit(place.RootIndex, place.UnitIndex);
  if (place.FileName.empty() || (unit && Names(place.FileName, unit->FullPath))) return unit;
  return UnitNamed(*project, place.FileName);
}

}  // namespace

// The page of a project file, opened when it is a text file that is not open yet.
TMyEdit* TMessagePane::UnitPage(TUnit& unit) {
  if (TMyEdit* page = pages_.EditorOfUnit(unit)) return page;
  if (unit.UnitType.TypeId > 10) return nullptr;
  unit.Open = pages_.OpenFilePage(unit.FullPath, unit.Index, unit.RootIndex);
  return unit.Open ? pages_.EditorOfUnit(unit) : nullptr;
}

// The open page of a file outside the project, opened when there is none.
TMyEdit* TMessagePane::FilePage(const std::string& fileName) {
  int page = pages_.FindPageByFileName(fileName);
  if (page < 0 && !fileName.empty()) {
    session_.OpenDocument(fileName);
    page = pages_.FindPageByFileName(fileName);
  }
  return page < 0 ? nullptr : pages_.PageEditor(page);
}

void TMessagePane::OpenLine(int row) {
  if (row < 0 || row >= static_cast<int>(places_.size()) || !places_[row]) return;
  const TMessObj place = *places_[row];
  TUnit* unit = ProjectUnit(place);
  TMyEdit* editor = unit ? UnitPage(*unit) : FilePage(place.FileName);
  if (!editor) return;
  pages_.SetActivePage(editor);
  editor->SetCaretXY({std::max(place.Column, 1), std::max(place.Line, 1)});
  editor->SetFocus();
}

void TMessagePane::Clear() {
  list_.clear();
  places_.clear();
}
