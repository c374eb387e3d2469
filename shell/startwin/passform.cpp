/*
 * Runs one attempt at a login: the constructor builds and wires the fields, and OkBtnClick hands
 * their content to PasswordMatches and turns the verdict into the dialog's result. A refusal shows
 * a message and ends the dialog, so another try needs a new window. The dialog itself does not
 * write AcceptedLogin; the launcher that runs it does so after mrOk, while the form still exists
 * to be asked for Login.
 */
#include "shell/startwin/passform.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/loginpassword.h"
#include "project/settings/password.h"
#include "project/tags/languagefile.h"

// Empty until a login is accepted; returned by reference so that the launcher can assign to it.
std::string& AcceptedLogin() {
  static std::string login;
  return login;
}

TPassForm::TPassForm(const std::string& profilesFile, const std::string& ownerAlias,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FProfilesFile(profilesFile),
      FOwnerAlias(ownerAlias) {
  setObjectName("PassForm");
  setWindowTitle("Secure access");
  auto* header = new QWidget(this);
  header->setAutoFillBackground(true);
  header->setStyleSheet("background: white;");
  auto* icon = new QLabel(header);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  auto* title = new QLabel("Please enter your login and password ", header);
  title->setObjectName("TitleLbl");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->addWidget(icon);
  headerLayout->addWidget(title, 1);

  // Filled in with the owner's alias, which is why the focus starts in the password field.
  LoginEd = new QLineEdit(wintext::ToQt(ownerAlias), this);
  LoginEd->setObjectName("LoginEd");
  PassEd = new QLineEdit(this);
  PassEd->setObjectName("PassEd");
  PassEd->setEchoMode(QLineEdit::Password);
  // The limit counts UTF-16 units, but OkBtnClick passes UTF-8: ten Cyrillic letters count as 10
  // here and reach PasswordMatches as 20 bytes.
  PassEd->setMaxLength(static_cast<int>(TPassword::kMaxLength));
  auto* fields = new QFormLayout;
  fields->addRow("&Login:", LoginEd);
  fields->addRow("&Password:", PassEd);

  OkBtn = new QPushButton("OK", this);
  OkBtn->setObjectName("OkBtn");
  // Enter pressed in either field then acts as a click on OK.
  OkBtn->setDefault(true);
  ExitBtn = new QPushButton("Cancel", this);
  ExitBtn->setObjectName("ExitBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(ExitBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(ExitBtn, &QPushButton::clicked, this, [this] { ExitBtnClick(); });
  PassEd->setFocus();
  ApplyLanguageFile({this}, Program().LanguageIni);
}

// The check and the launcher both take the login from here, so the name stored is in the same form
// as the name checked.
std::string TPassForm::Login() const {
  return std::string(ProfileLogin(wintext::FromQt(LoginEd->text())));
}

// A refused login closes the window with Cancel: the caller ends the program. The password keeps
// every letter typed.
void TPassForm::OkBtnClick() {
  // Stays false unless PasswordMatches sets it; it only chooses which refusal message is shown.
  bool lostLetters = false;
  if (!PasswordMatches(FProfilesFile, FOwnerAlias, Login(), PassEd->text().toStdString(),
                       &lostLetters)) {
    desktop::ShowMessage(
        lostLetters
            ? "Пароль пользователя "_w + Login() +
                  " сохранен прежней версией программы без части букв (на их месте «?»), и его "
                  "нельзя проверить. Владелец программы должен задать этот пароль заново."_w
            : "Неверное имя пользователя или пароль."_w);
    done(desktop::mrCancel);
    // Without this return the done(mrOk) below would replace the Cancel result.
    return;
  }
  done(desktop::mrOk);
}

void TPassForm::ExitBtnClick() { done(desktop::mrCancel); }
