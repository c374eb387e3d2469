#pragma once
// The login window of multi-user mode: a login and its profile password.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

// True when the typed password is the one stored, scrambled, in the login's profile section
// (sections ignore letter case; a missing section or password is an empty password).
bool PasswordMatches(const std::string& profilesFile, const std::string& login,
                     const std::string& typed);

class TPassForm : public QDialog {
 public:
  TPassForm(const std::string& profilesFile, const std::string& ownerAlias,
            QWidget* parent = nullptr);

  void OkBtnClick();
  void ExitBtnClick();
  std::string Login() const;

  QLineEdit* LoginEd;
  QLineEdit* PassEd;
  QPushButton* OkBtn;
  QPushButton* ExitBtn;

 private:
  std::string FProfilesFile;
};

// The login accepted by the last login window run through the "Login" launcher.
std::string& AcceptedLogin();
