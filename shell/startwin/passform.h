#pragma once
// The login window of multi-user mode: a login and its profile password.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

// True when the login has a profile and the typed password is the one stored, scrambled, in it
// (sections ignore letter case; a missing password is an empty one). The owner's alias is checked
// against the owner's section; the owner's section is no login of its own.
bool PasswordMatches(const std::string& profilesFile, const std::string& ownerAlias,
                     const std::string& login, const std::string& typed);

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
  std::string FOwnerAlias;
};

// The login accepted by the last login window run through the "Login" launcher.
std::string& AcceptedLogin();
