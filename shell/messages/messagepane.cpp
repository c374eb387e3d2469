#include "shell/messages/messagepane.h"

#include <QListWidget>
#include <algorithm>

#include "platform/wintext.h"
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

void TMessagePane::OpenLine(int row) {
  if (row < 0 || row >= static_cast<int>(places_.size()) || !places_[row]) return;
  const TMessObj place = *places_[row];
  int page = pages_.FindPageByFileName(place.FileName);
  if (page < 0 && !place.FileName.empty()) {
    session_.OpenDocument(place.FileName);
    page = pages_.FindPageByFileName(place.FileName);
  }
  if (page < 0) return;
  TMyEdit* editor = pages_.PageEditor(page);
  pages_.SetActivePage(editor);
  editor->SetCaretXY({std::max(place.Column, 1), std::max(place.Line, 1)});
  editor->SetFocus();
}

void TMessagePane::Clear() {
  list_.clear();
  places_.clear();
}
