/*
 * Offers six start actions in a dialog that fades in, and reports the chosen one through its
 * result code. Selecting an item enables OK; OK or a double click turns the row into the code,
 * which TWindowLife::RunStartAction switches on. Cancel, Escape and the close button have codes of
 * their own, and every one of these ways out passes through done, which stops the fade and stores
 * the startup choice. Hovering over an item only changes the information line.
 */
#include "shell/startwin/welcome.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "shell/startwin/startpictures.h"

namespace {

// Goes to ShowHelp only; that the first item's result is also 20 has no connection.
constexpr int kHelpContext = 20;

// A null list means there is no user yet and reads like an empty one. The front entry is the one
// RunStartAction opens, so the text names the very file the item leads to.
std::string OpenText(const std::vector<std::string>* recent) {
  if (!recent || recent->empty()) return "Файл не найден"_w;
  return "Открыть "_w + files::ShownPathText(recent->front());
}

// The information text of an item while the mouse is over it.
std::string InfoOfItem(int item) {
  const TSysUser* user = Program().SysUser;
  switch (item) {
    case 0:
      return "Создать новый проект"_w;
    case 1:
      return "Создать новый файл"_w;
    case 2:
      return OpenText(user ? &user->RecentProjects : nullptr);
    case 3:
      return OpenText(user ? &user->RecentFiles : nullptr);
    case 4:
      return "Отрыть проект с диска"_w;
    default:
      return "Отрыть файл с диска"_w;
  }
}

}  // namespace

// A tool window's frame with only the close button.
TWelcomeForm::TWelcomeForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("WelcomeForm");
  setWindowTitle(" Welcome!");
  setFixedSize(440, 326);
  // Starts almost transparent, at 5 / 255 or about 0.02; Timer1 raises it once the window is
  // shown.
  setWindowOpacity(FAlpha / 255.0);
  auto* header = new QLabel(this);
  header->setPixmap(WelcomeHeaderPicture());
  ListView1 = new QListWidget(this);
  ListView1->setObjectName("ListView1");
  ListView1->setViewMode(QListView::IconMode);
  ListView1->setIconSize(QSize(32, 32));
  ListView1->setGridSize(QSize(125, 64));
  ListView1->setMovement(QListView::Static);
  ListView1->setResizeMode(QListView::Adjust);
  ListView1->setWordWrap(true);
  ListView1->setMouseTracking(true);
  // The mouse events of a scroll area go to its viewport, so the filter sits there. Without the
  // tracking set above, moves would arrive only while a button is held.
  ListView1->viewport()->installEventFilter(this);
  // The row is the item's identity: icon, caption, information text and result code all go by it.
  // The captions follow in FormShow, which expects these six rows.
  for (int i = 0; i < 6; ++i) ListView1->addItem(new QListWidgetItem(WelcomeItemIcon(i), ""));
  InfoLbl = new QLabel("Select an item to continue...", this);
  InfoLbl->setObjectName("InfoLbl");
  ShowChk = new QCheckBox(this);
  ShowChk->setObjectName("ShowChk");
  ShowChk->setChecked(true);
  ShowLbl = new QLabel(" Show this Screen at startup", this);
  ShowLbl->setObjectName("ShowLbl");
  ShowLbl->installEventFilter(this);
  ShowLbl->setBuddy(ShowChk);  // the box's name
  OkBtn = new QPushButton("OK", this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setDefault(true);
  // Stays off until ListView1Click finds a current row.
  OkBtn->setEnabled(false);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn = new QPushButton("&Help", this);
  HelpBtn->setObjectName("HelpBtn");

  auto* showRow = new QHBoxLayout;
  showRow->addWidget(ShowChk);
  showRow->addWidget(ShowLbl, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(OkBtn);
  bottom->addWidget(CancelBtn);
  bottom->addWidget(HelpBtn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->addWidget(header);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(8, 0, 8, 0);
  body->addWidget(ListView1, 1);
  body->addWidget(InfoLbl);
  body->addLayout(showRow);
  body->addLayout(bottom);
  layout->addLayout(body, 1);

  Timer1.setInterval(50);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(ListView1, &QListWidget::itemClicked, this, [this] { ListView1Click(); });
  connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
  connect(ListView1, &QListWidget::itemSelectionChanged, this, [this] { ListView1Click(); });
  // The highlighted item is the chosen one, also where the list took it by getting the focus.
  connect(ListView1, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when no item is current, and item(-1) is null.
    if (row >= 0) ListView1->item(row)->setSelected(true);
    ListView1Click();
  });
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

void TWelcomeForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Puts the centres of both windows together. The parent's geometry counts as screen coordinates,
  // which holds for a top-level parent. A 1000 x 700 parent at (100, 100) has its centre at (599,
  // 449); less this window's (219, 162), that gives (380, 287).
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  FormShow();
}

void TWelcomeForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  // This text and the captions are set after the language file was applied, so they replace
  // whatever it put there.
  InfoLbl->setText(wintext::ToQt("Выберите пункт для начала работы"_w));
  static const char* const kCaptions[] = {"Новый проект",   "Новый файл",        "Последний проект",
                                          "Последний файл", "Выбрать проект...", "Выбрать файл..."};
  for (int i = 0; i < 6; ++i) ListView1->item(i)->setText(QString::fromUtf8(kCaptions[i]));
  Timer1.start();
}

void TWelcomeForm::Timer1Timer() {
  // From 5 in steps of 10 the full 255 is reached after 25 ticks of 50 ms, about 1.25 seconds. The
  // limit keeps the opacity within 1.0 should the start value or the step change.
  FAlpha = std::min(FAlpha + 10, 255);
  setWindowOpacity(FAlpha / 255.0);
  if (FAlpha >= 255) Timer1.stop();
}

void TWelcomeForm::ItemHovered(int item) { InfoLbl->setText(wintext::ToQt(InfoOfItem(item))); }

void TWelcomeForm::ListView1Click() { OkBtn->setEnabled(ListView1->currentRow() >= 0); }

void TWelcomeForm::ListView1DblClick() {
  if (ListView1->currentRow() >= 0) OkBtnClick();
}

void TWelcomeForm::OkBtnClick() {
  const int item = ListView1->currentRow();
  // Rows 0 to 5 give 20 to 70, the cases of RunStartAction: row 2 gives 40, which opens the latest
  // project. Moving a row means changing that switch as well.
  if (item >= 0) done(item * 10 + 20);
}

// Here 1 means Cancel, although QDialog::Accepted has the same value. RunStartAction has no case
// for it and opens a blank page by default.
void TWelcomeForm::CancelBtnClick() { done(1); }

// Escape and the close button arrive here. The inherited version would end with 0, which
// RunStartAction takes as opening nothing at all.
void TWelcomeForm::reject() { done(desktop::mrCancel); }

void TWelcomeForm::HelpBtnClick() { desktop::Get().ShowHelp(kHelpContext); }

void TWelcomeForm::ShowLblClick() { ShowChk->toggle(); }

void TWelcomeForm::done(int result) {
  Timer1.stop();
  // Only a cleared box is stored; a checked one leaves DoOnStart alone. The 0 makes later starts
  // open nothing, while the current one still follows the result, as RunStartAction read the
  // setting beforehand.
  if (!ShowChk->isChecked() && Program().CurrentUser) Program().CurrentUser->DoOnStart = 0;
  QDialog::done(result);
}

bool TWelcomeForm::eventFilter(QObject* watched, QEvent* event) {
  // The label is separate from its check box, so a release on it toggles the box here, and the
  // event ends with that.
  if (watched == ShowLbl && event->type() == QEvent::MouseButtonRelease) {
    ShowLblClick();
    return true;
  }
  if (watched == ListView1->viewport() && event->type() == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // Between items the last text stays. The move is passed on, so the list still handles it
    // itself.
    if (QListWidgetItem* item = ListView1->itemAt(at)) ItemHovered(ListView1->row(item));
  }
  return QDialog::eventFilter(watched, event);
}
