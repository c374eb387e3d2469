/*
 * Runs the Preview tab: a button bar and address box above a panel whose browser is made on
 * demand. EnsureBrowser has to succeed before Navigate has an effect, and FreeBrowser returns the
 * tab to its empty state. FBrowser is the shared state: the handlers do nothing while it is null.
 * Stop is enabled when Navigate or Refresh starts a load and disabled by its own click.
 */
#include "shell/preview/previewsheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/desktop/browser.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "shell/preview/browsertexts.h"

namespace {

constexpr char kPicture[] = "picture";

// Its picture is looked up in the icon theme when the sheet is first shown.
QToolButton* BarButton(QWidget* bar, const char* name, const char* hint,
                       QStyle::StandardPixmap picture) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setAccessibleName(hint);  // it shows a picture only
  button->setAutoRaise(true);
  button->setFixedSize(22, 22);
  // The picture's number waits in a dynamic property until showEvent turns it into an icon.
  button->setProperty(kPicture, static_cast<int>(picture));
  return button;
}

}  // namespace

TPreviewSheet::TPreviewSheet(QWidget* parent) : QWidget(parent) {
  setObjectName("IESheet");
  IEComPan = new QWidget(this);
  IEComPan->setObjectName("IEComPan");
  IEComPan->setFixedHeight(24);
  BackBtn = BarButton(IEComPan, "BackBtn", "Back", QStyle::SP_ArrowBack);
  FwdBtn = BarButton(IEComPan, "FwdBtn", "Forward", QStyle::SP_ArrowForward);
  StopBtn = BarButton(IEComPan, "StopBtn", "Stop", QStyle::SP_BrowserStop);
  RefreshBtn = BarButton(IEComPan, "RefreshBtn", "Refresh", QStyle::SP_BrowserReload);
  GoQvBtn = BarButton(IEComPan, "GoQvBtn", "Quorvane Home", QStyle::SP_DirHomeIcon);
  IEUrlEd = new QLineEdit(IEComPan);
  IEUrlEd->setObjectName("IEUrlEd");
  IEUrlEd->setAccessibleName(wintext::ToQt("Адрес"_w));
  auto* bar = new QHBoxLayout(IEComPan);
  bar->setContentsMargins(1, 1, 1, 1);
  bar->setSpacing(1);
  for (QWidget* w : {static_cast<QWidget*>(BackBtn), static_cast<QWidget*>(FwdBtn),
                     static_cast<QWidget*>(StopBtn), static_cast<QWidget*>(RefreshBtn),
                     static_cast<QWidget*>(GoQvBtn), static_cast<QWidget*>(IEUrlEd)})
    bar->addWidget(w);
  IEPan = new QWidget(this);
  IEPan->setObjectName("IEPan");
  new QVBoxLayout(IEPan);
  IEPan->layout()->setContentsMargins(0, 0, 0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(IEComPan);
  layout->addWidget(IEPan, 1);

  connect(BackBtn, &QToolButton::clicked, this, [this] { BackBtnClick(); });
  connect(FwdBtn, &QToolButton::clicked, this, [this] { FwdBtnClick(); });
  connect(StopBtn, &QToolButton::clicked, this, [this] { StopBtnClick(); });
  connect(RefreshBtn, &QToolButton::clicked, this, [this] { RefreshBtnClick(); });
  connect(GoQvBtn, &QToolButton::clicked, this, [this] { GoQvBtnClick(); });
  connect(IEUrlEd, &QLineEdit::returnPressed, this, [this] { IEUrlEdKeyPress(); });
}

void TPreviewSheet::showEvent(QShowEvent* event) {
  // Only a button that still has no icon is given one, so later shows skip the theme lookup.
  for (QToolButton* button : {BackBtn, FwdBtn, StopBtn, RefreshBtn, GoQvBtn})
    if (button->icon().isNull())
      button->setIcon(style()->standardIcon(
          static_cast<QStyle::StandardPixmap>(button->property(kPicture).toInt())));
  QWidget::showEvent(event);
}

// Can be called before each preview: an existing browser is kept with its history and merely
// shown. After a failure FBrowser stays null, so the next call tries again.
bool TPreviewSheet::EnsureBrowser() {
  if (!FBrowser) {
    FBrowser = CreateBrowserControl(IEPan);
    if (!FBrowser) {
      desktop::MessageDlg("Не удалось запустить встроенный браузер.\nПросмотр невозможен!"_w,
                          desktop::Icon::Error, desktop::mbAbort);
      return false;
    }
    FBrowser->setObjectName("IE");
    IEPan->layout()->addWidget(FBrowser);
    // Follows the browser, so links and history steps update the box as well as typed addresses.
    // The connection ends when the browser is deleted, and a new browser therefore needs its own.
    connect(FBrowser, &TBrowserControl::NavigateComplete2, IEUrlEd,
            [this](const QUrl& url) { IEUrlEd->setText(ShownUrl(url).toString()); });
  }
  FBrowser->show();
  return true;
}

void TPreviewSheet::Navigate(const std::string& address) {
  if (!FBrowser) return;
  // Turned back on here because an earlier click on Stop leaves the button disabled.
  StopBtn->setEnabled(true);
  FBrowser->Navigate(QUrl(wintext::ToQt(BrowserAddress(address))));
}

void TPreviewSheet::FreeBrowser() {
  // Deleting the widget also takes it out of the panel and its layout. The pointer must be cleared
  // afterwards: the handlers test it, and EnsureBrowser makes a new browser only when it is null.
  delete FBrowser;
  FBrowser = nullptr;
}

void TPreviewSheet::BackBtnClick() {
  // The message appears only when a browser exists and refuses the step; without a browser the
  // click passes silently.
  if (FBrowser && !FBrowser->GoBack()) ShowCannotGoBack();
}

void TPreviewSheet::FwdBtnClick() {
  if (FBrowser && !FBrowser->GoForward()) ShowCannotGoForward();
}

void TPreviewSheet::StopBtnClick() {
  if (!FBrowser) return;
  FBrowser->Stop();
  StopBtn->setEnabled(false);
}

void TPreviewSheet::RefreshBtnClick() {
  if (!FBrowser) return;
  StopBtn->setEnabled(true);
  FBrowser->Refresh();
}

void TPreviewSheet::GoQvBtnClick() {
  if (FBrowser) FBrowser->Navigate(QUrl(wintext::ToQt(MakerHomeAddress())));
}

void TPreviewSheet::IEUrlEdKeyPress() {
  if (FBrowser) FBrowser->Navigate(QUrl::fromUserInput(IEUrlEd->text()));
}
