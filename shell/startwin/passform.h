#pragma once
// The login window of multi-user mode: a login and its profile password, checked by
// PasswordMatches (project/settings/loginpassword.h).
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

class TPassForm : public QDialog {
 public:
  TPassForm(const std::string& profilesFile, const std::string& ownerAlias,
            QWidget* parent = nullptr);

  void OkBtnClick();
  void ExitBtnClick();
  // The login typed, as the profiles file finds its section.
  std::string Login() const;

  QLineEdit* LoginEd;
  QLineEdit* PassEd;
  QPushButton* OkBtn;
  QPushButton* ExitBtn;

 private:
  std::string FProfilesFile;
  std::string FOwnerAlias;
};

// The login accepted by the last login window run through the "Login" launcher.
std::string& AcceptedLogin();
