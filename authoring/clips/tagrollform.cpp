/*
 * Runs the clips window: three lists on tabs, whose current entry is written into the active
 * editor page by button, double click or Enter. Text dragged from an editor becomes a custom clip,
 * passing from TClipDropList through its callback to AddClip. FClips.Entries and the rows of
 * CustomList are kept in the same sorted order, so a row number serves as an index into both.
 * Changes to the clips stay in memory until the window is closed, when SaveState writes them with
 * the placement and the current tab.
 */
#include "authoring/clips/tagrollform.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "authoring/clips/cliplists.h"
#include "editor/control/dragdata.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/windowopt.h"
#include "project/tags/languagefile.h"
#include "shellapi/myedit.h"
#include "shellapi/shellservices.h"

namespace {

// DragOnly also turns drops off for the list, which is why the constructor has to turn them on
// again for the tag and attribute lists.
QListWidget* MakeList(const char* name, const std::vector<std::string>& entries) {
  auto* list = new QListWidget;
  list->setObjectName(name);
  for (const std::string& entry : entries) list->addItem(wintext::ToQt(entry));
  list->setDragEnabled(true);
  list->setDragDropMode(QAbstractItemView::DragOnly);
  return list;
}

bool FromEditor(const QMimeData* data) { return data && DragSourceEditor(*data) != nullptr; }

// The clips are kept in Windows-1251: letters it lacks become "?", and the user is told.
std::string DroppedText(QWidget* list, const QMimeData* data) {
  const QString text = data->text();
  // The check needs the Unicode text, because after the conversion a replaced letter can't be told
  // from a real "?".
  const std::vector<char32_t> lacking = wintext::LackingCharacters(text.toUtf8().toStdString());
  if (!lacking.empty())
    WarnWhenDone(list,
                 "Текстовые фрагменты хранятся в кодировке Windows-1251 и не могут "
                 "содержать символы "_w +
                     LackingCharacterNames(lacking) + ": вместо них записан знак \"?\"."_w);
  return wintext::FromQt(text);
}

}  // namespace

// Enter and move apply the same test, since Qt asks again as the pointer moves and a refusal in
// either would block the drop.
void TClipDropList::dragEnterEvent(QDragEnterEvent* event) {
  if (FromEditor(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TClipDropList::dragMoveEvent(QDragMoveEvent* event) {
  if (FromEditor(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TClipDropList::dropEvent(QDropEvent* event) {
  if (!FromEditor(event->mimeData())) return event->ignore();
  // The proposed action may be a move, after which a drag source normally removes its text;
  // forcing a copy leaves the page as it was. accept() keeps this choice, while
  // acceptProposedAction() would undo it.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // The base class is not called, so Qt adds no row of its own; the row comes from AddClip by way
  // of the callback.
  if (OnClipDropped) OnClipDropped(DroppedText(this, event->mimeData()));
}

TTagRollForm::TTagRollForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("TagRollForm");
  setWindowTitle("Text clips");
  setMinimumSize(150, 150);
  setMaximumSize(300, 1024);
  resize(180, 400);
  ClipPages = new QTabWidget;
  ClipPages->setObjectName("ClipPages");
  TagList = MakeList("TagList", ClipTags());
  AttrList = MakeList("AttrList", ClipAttributes());
  FClips.Load();
  // AddClip finds its place by binary search, so the entries must be sorted before the first clip
  // is added, whatever order the file has.
  std::sort(FClips.Entries.begin(), FClips.Entries.end());
  CustomList = new TClipDropList;
  CustomList->setObjectName("CustomList");
  for (const std::string& clip : FClips.Entries) CustomList->addItem(wintext::ToQt(clip));
  CustomList->setDragEnabled(true);
  CustomList->setAcceptDrops(true);
  CustomList->setDragDropMode(QAbstractItemView::DragDrop);
  CustomList->OnClipDropped = [this](const std::string& text) { AddClip(text); };
  ClipPages->addTab(TagList, " &Tags");
  ClipPages->addTab(AttrList, "&Attributes");
  ClipPages->addTab(CustomList, "&Custom");
  InsertBtn = new QPushButton("&Insert");
  InsertBtn->setObjectName("InsertBtn");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ClipPages);
  layout->addWidget(InsertBtn);
  for (QListWidget* list : {TagList, AttrList, static_cast<QListWidget*>(CustomList)}) {
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { InsertBtnClick(); });
    list->installEventFilter(this);
  }
  // A drag from a page over the tag or attribute list switches to the custom tab.
  for (QListWidget* list : {TagList, AttrList}) {
    // Without this no drag would reach these lists. Qt delivers drag events to the viewport but
    // key presses to the list itself, hence the second filter below.
    list->setAcceptDrops(true);
    list->viewport()->installEventFilter(this);
  }
  connect(InsertBtn, &QPushButton::clicked, this, [this] { InsertBtnClick(); });

  TWindowOpt placement;
  placement.RestorePlacement(*this);
  // SaveState stores the tab index as the extra placement value; anything outside 0 to 2 falls
  // back to the first tab.
  ClipPages->setCurrentIndex(placement.ext >= 0 && placement.ext <= 2 ? placement.ext : 0);
}

bool TTagRollForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter &&
      FromEditor(static_cast<QDragEnterEvent*>(event)->mimeData())) {
    ClipPages->setCurrentWidget(CustomList);
    // The event goes on to its list: the filter only brings up the custom tab, where the drop
    // itself is handled.
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    InsertBtnClick();
    return true;
  }
  if (key == Qt::Key_Delete && watched == CustomList && CustomList->currentItem()) {
    const int row = CustomList->currentRow();
    // takeItem hands over ownership, so the item must be deleted here. The row was read beforehand
    // because taking the item changes the current row, and the same number then removes the
    // matching entry.
    delete CustomList->takeItem(row);
    FClips.Entries.erase(FClips.Entries.begin() + row);
    return true;
  }
  return false;
}

// The cast holds only while each tab is a QListWidget; a page of another type would need a check
// here.
QListWidget* TTagRollForm::ActiveList() const {
  return static_cast<QListWidget*>(ClipPages->currentWidget());
}

// The clips file holds one entry a line, so a clip with a line break would come back as two clips
// after the next load.
bool TTagRollForm::AcceptsClip(const std::string& text) {
  return !text.empty() && text.find_first_of("\r\n") == std::string::npos;
}

bool TTagRollForm::AddClip(const std::string& text) {
  if (!AcceptsClip(text)) return false;
  // An equal clip is not refused: upper_bound puts the new one behind it. With "a" and "c"
  // present, "b" gets row 1. The row is worked out before the insertion, which invalidates the
  // iterator.
  const auto at = std::upper_bound(FClips.Entries.begin(), FClips.Entries.end(), text);
  const int row = static_cast<int>(at - FClips.Entries.begin());
  FClips.Entries.insert(at, text);
  CustomList->insertItem(row, wintext::ToQt(text));
  CustomList->setCurrentRow(row);
  return true;
}

void TTagRollForm::InsertBtnClick() {
  IShellServices* shell = Shell();
  TMyEdit* page = shell ? shell->ActiveEditor() : nullptr;
  QListWidget* list = ActiveList();
  if (!page || !list->currentItem()) return;
  const std::string entry = wintext::FromQt(list->currentItem()->text());
  if (list == TagList) {
    // "TABLE/" gives "<TABLE>" and "</TABLE>" with a closing length of 8; "BR" gives "<BR>", an
    // empty closing text and 0.
    const bool paired = entry.ends_with('/');
    const std::string name = paired ? entry.substr(0, entry.size() - 1) : entry;
    const std::string closing = paired ? "</" + name + ">" : std::string();
    shell->InsertTagPair("<" + name + ">", closing, 1, static_cast<int>(closing.size()), true);
  } else if (list == AttrList) {
    const bool lower = CurrentSyntaxOpt().Lowercase;
    // The selection is written back in front of the attribute, so selected text is kept. The step
    // back by one counts on the caret standing behind the final quote, and brings it between the
    // two.
    page->SetSelText(page->GetSelText() + (lower ? wintext::LowerCase(entry) : entry) + "=\"\"");
    shell->MoveCaretBy(-1, 0);
  } else {
    page->EnterText(entry);
  }
  page->setFocus();
}

void TTagRollForm::ShowWindow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  if (TCurrentUser* user = Program().CurrentUser) user->MainWindowOpt.ShowClipsWindow = true;
  show();
}

// Shared by both ways of closing; clips added or deleted since the window was opened reach the
// disk here.
void TTagRollForm::SaveState() {
  if (TCurrentUser* user = Program().CurrentUser) user->MainWindowOpt.ShowClipsWindow = false;
  FClips.Save();
  TWindowOpt().SavePlacement(*this, "", ClipPages->currentIndex());
}

// hide() sends no close event, so the state has to be saved explicitly.
void TTagRollForm::CloseWindow() {
  SaveState();
  hide();
}

void TTagRollForm::closeEvent(QCloseEvent* event) {
  SaveState();
  QWidget::closeEvent(event);
}

// The constructor loads the clips from the current user's folder, so a user must be set before the
// first call or the custom list starts empty.
TTagRollForm& TagRollForm() {
  static TTagRollForm* form = nullptr;
  if (!form) form = new TTagRollForm;
  return *form;
}

void RegisterClipsLaunchers() {
  Launchers()["TextClips"] = [](const TLaunchPlace& place) {
    if (place.Text == "close")
      TagRollForm().CloseWindow();
    else
      TagRollForm().ShowWindow();
    return 0;
  };
  Launchers()["TextClipsInsert"] = [](const TLaunchPlace&) {
    TagRollForm().InsertBtnClick();
    return 0;
  };
}
