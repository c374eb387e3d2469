/*
 * Builds the browsing window and routes its buttons, the Escape key and the browser's signals to
 * handlers. The constructor lays out the bar, the size panel and the strip that replaces the
 * folded bar, connects the signals and ends with FormCreate, which applies the stored placement
 * and sizes. A load starts from Navigate, the history buttons or Reload; the browser's completion
 * signal then turns Stop off and puts the address in the status line. IE stays null when no
 * browser could be made, so handlers reached from buttons test it first.
 */
#include "shell/preview/ieform.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/desktop/browser.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "shell/preview/browsertexts.h"

namespace {

QToolButton* PanButton(QWidget* pan, const char* name, const char* caption,
                       QStyle::StandardPixmap picture) {
  auto* button = new QToolButton(pan);
  button->setObjectName(name);
  button->setText(caption);
  button->setAutoRaise(true);
  button->setMinimumHeight(42);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // never a cut caption
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setIcon(pan->style()->standardIcon(picture));
  return button;
}

QToolButton* Handle(QWidget* pan, const char* name, QStyle::StandardPixmap picture) {
  auto* handle = new QToolButton(pan);
  handle->setObjectName(name);
  handle->setAutoRaise(true);
  handle->setIcon(pan->style()->standardIcon(picture));
  return handle;
}

// Adds a captioned number box to the group. The group must already have a layout, because the
// label and the box are appended to it in that order.
QSpinBox* SizeSpin(QWidget* group, const char* caption, const char* labelName, const char* name,
                   int max, int value) {
  auto* spin = new QSpinBox(group);
  spin->setObjectName(name);
  // The range goes first: a new QSpinBox allows 0 to 99, so a value of 600 set earlier would be
  // cut to 99.
  spin->setRange(100, max);
  spin->setValue(value);
  auto* label = new QLabel(caption, group);
  label->setObjectName(labelName);
  // The buddy makes the caption's & shortcut move the focus to the number box.
  label->setBuddy(spin);
  group->layout()->addWidget(label);
  group->layout()->addWidget(spin);
  return spin;
}

QString LoadingText() { return wintext::ToQt("Загрузка..."_w); }

}  // namespace

// Returns a reference to the one static pointer, so a caller can store a new window in it and the
// destructor can clear it through the same function.
TIEForm*& IEForm() {
  static TIEForm* form = nullptr;
  return form;
}

TIEForm::TIEForm() {
  setObjectName("IEForm");
  setWindowTitle("Browsing...");
  resize(640, 480);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Buttons that do not fit a narrow window go to the bar's extension menu, whole; "Close" and
  // the logo stay beside the bar, always shown.
  BrowsPan = new QWidget(central);
  BrowsPan->setObjectName("BrowsPan");
  auto* row = new QHBoxLayout(BrowsPan);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* bar = new QToolBar(BrowsPan);
  bar->setObjectName("BrowsBar");
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(16, 16));
  row->addWidget(bar, 1);
  // Hands the button back, so that one statement both puts it on the bar and stores it in its
  // member.
  const auto add = [bar](QToolButton* button) {
    bar->addWidget(button);
    return button;
  };
  hgimg = add(Handle(bar, "hgimg", QStyle::SP_TitleBarShadeButton));
  BackBtn = add(PanButton(bar, "BackBtn", "Back", QStyle::SP_ArrowBack));
  FwdBtn = add(PanButton(bar, "FwdBtn", "Forward", QStyle::SP_ArrowForward));
  StopBtn = add(PanButton(bar, "StopBtn", "Stop", QStyle::SP_BrowserStop));
  ReloadBtn = add(PanButton(bar, "ReloadBtn", "Reload", QStyle::SP_BrowserReload));
  Btn640 = add(PanButton(bar, "Btn640", "640x480", QStyle::SP_DesktopIcon));
  Btn800 = add(PanButton(bar, "Btn800", "800x600", QStyle::SP_DesktopIcon));
  Btn1000 = add(PanButton(bar, "Btn1000", "1024x768", QStyle::SP_DesktopIcon));
  CustomSzBtn = add(PanButton(bar, "CustomSzBtn", "Custom...", QStyle::SP_ComputerIcon));
  CloseBtn = PanButton(BrowsPan, "CloseBtn", "Close", QStyle::SP_DialogCloseButton);
  row->addWidget(CloseBtn);
  Image1 = Handle(BrowsPan, "Image1", QStyle::SP_DirHomeIcon);
  row->addWidget(Image1);
  Image1->setFixedWidth(61);
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->setToolTip("Quorvane Corp. online");

  SizePan = new QGroupBox("Window size ", central);
  SizePan->setObjectName("SizePan");
  // Made before the SizeSpin calls, which add to group->layout() and would find null there.
  new QHBoxLayout(SizePan);
  WSpn = SizeSpin(SizePan, "&Width:", "WLbl", "WSpn", 1880, 600);
  HSpn = SizeSpin(SizePan, "&Height:", "HLbl", "HSpn", 1440, 100);
  DefaultChk = new QCheckBox("&Set this size as the default", SizePan);
  DefaultChk->setObjectName("DefaultChk");
  DefaultChk->setChecked(true);
  AppyBtn = new QPushButton("&Apply", SizePan);
  AppyBtn->setObjectName("AppyBtn");
  SizePan->layout()->addWidget(DefaultChk);
  SizePan->layout()->addWidget(AppyBtn);
  SizePan->hide();

  SubPan = new QWidget(central);
  SubPan->setObjectName("SubPan");
  new QHBoxLayout(SubPan);
  SubPan->layout()->setContentsMargins(0, 0, 0, 0);
  hg_img = Handle(SubPan, "hg_img", QStyle::SP_TitleBarUnshadeButton);
  SubPan->layout()->addWidget(hg_img);
  hg_img->setFixedHeight(11);
  static_cast<QHBoxLayout*>(SubPan->layout())->addStretch(1);
  SubPan->hide();

  layout->addWidget(BrowsPan);
  layout->addWidget(SizePan);
  layout->addWidget(SubPan);
  IE = CreateBrowserControl(central);
  // The signals are connected only when there is a browser, which is why IEDocumentComplete can
  // use IE without a test.
  if (IE) {
    IE->setObjectName("IE");
    layout->addWidget(IE, 1);
    connect(IE, &TBrowserControl::TitleChange, this, [this](const QString& title) {
      setWindowTitle(wintext::ToQt("Просмотр: "_w) + ShownTitle(title, IE->LocationURL()));
    });
    connect(IE, &TBrowserControl::DocumentComplete, this, [this] { IEDocumentComplete(); });
  }
  setCentralWidget(central);
  AddressBar = statusBar();
  AddressBar->setObjectName("AddressBar");
  FStatus = new QLabel(LoadingText(), AddressBar);
  AddressBar->addWidget(FStatus, 1);

  connect(BackBtn, &QToolButton::clicked, this, [this] { BackBtnClick(); });
  connect(FwdBtn, &QToolButton::clicked, this, [this] { FwdBtnClick(); });
  connect(StopBtn, &QToolButton::clicked, this, [this] { StopBtnClick(); });
  connect(ReloadBtn, &QToolButton::clicked, this, [this] { RefreshBtnClick(); });
  connect(Btn640, &QToolButton::clicked, this, [this] { SetSize(640, 480); });
  connect(Btn800, &QToolButton::clicked, this, [this] { SetSize(800, 600); });
  connect(Btn1000, &QToolButton::clicked, this, [this] { SetSize(1024, 768); });
  // The clicked signal carries no modifier keys, so the state of Shift is read at the moment of
  // the click.
  connect(CustomSzBtn, &QToolButton::clicked, this,
          [this] { CustomSzBtnMouseUp(QApplication::keyboardModifiers() & Qt::ShiftModifier); });
  connect(CloseBtn, &QToolButton::clicked, this, [this] { close(); });
  connect(AppyBtn, &QPushButton::clicked, this, [this] { AppyBtnClick(); });
  connect(hgimg, &QToolButton::clicked, this, [this] { hgimgClick(); });
  connect(hg_img, &QToolButton::clicked, this, [this] { hg_imgClick(); });
  connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
  // Runs last, so that the stored placement and sizes replace the 640x480 set at the start.
  FormCreate();
}

TIEForm::~TIEForm() {
  // Another instance may be the registered one; only the window that the pointer names may clear
  // it, otherwise a live window would be lost to callers.
  if (IEForm() == this) IEForm() = nullptr;
}

// The placement comes first and the user's default size then overrides its width and height. Each
// side counts only when above zero: with IEWidth 800 and IEHeight 0 the width becomes 800 and the
// restored height stays.
void TIEForm::FormCreate() {
  if (TSysUser* sys = Program().SysUser) sys->PreviewPlacement.RestorePlacement(*this);
  if (const TCurrentUser* user = Program().CurrentUser) {
    if (user->IEHeight > 0) resize(width(), user->IEHeight);
    if (user->IEWidth > 0) resize(user->IEWidth, height());
  }
}

void TIEForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  StopBtn->setEnabled(true);
  // The filter sits on the application, since a key press goes to the focused child and not to the
  // window. Installing it again on a repeated show does not double it: Qt only moves a filter that
  // is already there.
  qApp->installEventFilter(this);
  QMainWindow::showEvent(event);
}

void TIEForm::closeEvent(QCloseEvent* event) {
  if (IE) IE->Stop();
  if (TSysUser* sys = Program().SysUser) sys->PreviewPlacement.SavePlacement(*this, "", -2);
  // Pairs with the installation in showEvent, so a closed window no longer examines the
  // application's events.
  qApp->removeEventFilter(this);
  QMainWindow::closeEvent(event);
}

// Escape anywhere in the window closes it.
bool TIEForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Key presses of the program's other windows pass through here too. Comparing window() leaves
    // their Escape alone, and returning true keeps this one from reaching the focused widget.
    if (widget && widget->window() == this) {
      close();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TIEForm::Navigate(const std::string& address) {
  if (IE) IE->Navigate(QUrl(wintext::ToQt(BrowserAddress(address))));
}

// The load has ended, so there is nothing left to stop and the loading text gives way to the
// address. ShownUrl and ShownTitle put the page's own name in place of a private copy's.
void TIEForm::IEDocumentComplete() {
  StopBtn->setEnabled(false);
  FStatus->setText(ShownUrl(IE->LocationURL()).toString());
  setWindowTitle(wintext::ToQt("Просмотр: "_w) + ShownTitle(IE->LocationName(), IE->LocationURL()));
}

void TIEForm::BackBtnClick() {
  if (!IE) return;
  // A refused step ends with the message box. The loading text is set only after an accepted one,
  // so the address of the page still on show is not overwritten.
  if (!IE->GoBack()) return ShowCannotGoBack();
  FStatus->setText(LoadingText());
}

void TIEForm::FwdBtnClick() {
  if (!IE) return;
  if (!IE->GoForward()) return ShowCannotGoForward();
  FStatus->setText(LoadingText());
}

void TIEForm::StopBtnClick() {
  if (IE) IE->Stop();
  StopBtn->setEnabled(false);
}

void TIEForm::RefreshBtnClick() {
  StopBtn->setEnabled(true);
  if (IE) IE->Refresh();
}

void TIEForm::SetSize(int width, int height) { resize(width, height); }

void TIEForm::CustomSzBtnMouseUp(bool shift) {
  // With Shift the panel opens on the window's present size. The number boxes cut it to their
  // ranges: a window 1920 wide is offered as 1880, and a height above 1440 as 1440.
  if (shift) {
    WSpn->setValue(width());
    HSpn->setValue(height());
    SizePan->show();
    return;
  }
  const TCurrentUser* user = Program().CurrentUser;
  if (!user) return;
  // The two sides are applied separately, and a value of zero or less leaves that side as it is.
  if (user->IEWidth > 0) resize(user->IEWidth, height());
  if (user->IEHeight > 0) resize(width(), user->IEHeight);
}

void TIEForm::AppyBtnClick() {
  // The check box decides only whether the size is stored as the user's default; the window is
  // resized either way. Without a current user nothing is stored.
  if (TCurrentUser* user = Program().CurrentUser; user && DefaultChk->isChecked()) {
    user->IEWidth = WSpn->value();
    user->IEHeight = HSpn->value();
  }
  SizePan->hide();
  resize(WSpn->value(), HSpn->value());
}

// This and hg_imgClick swap the bar and the thin strip. The strip carries the handle that brings
// the bar back, so one must be shown whenever the other is hidden.
void TIEForm::hgimgClick() {
  BrowsPan->hide();
  SubPan->show();
}

void TIEForm::hg_imgClick() {
  SubPan->hide();
  BrowsPan->show();
}

void TIEForm::Image1Click() { Navigate(MakerHomeAddress()); }
