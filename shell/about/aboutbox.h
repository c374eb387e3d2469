#pragma once
// The about box: product name and version, description, release notes and licence.
#include <QDialog>
#include <string>

class QLabel;
class QTabWidget;
class QTextBrowser;
class TVersionInfoResource;

// "<product> <major>.<minor>.<build>".
std::string AboutVersionLabel(const TVersionInfoResource& info);
// The mail to the maker: the label with its blanks as "%20" for the subject.
std::string AboutMailUrl(const std::string& versionLabel);

class TdlgAbout : public QDialog {
 public:
  explicit TdlgAbout(const TVersionInfoResource& info, QWidget* parent = nullptr);
  QLabel* VerLabel() const { return VerLabel_; }
  void btnWebSiteClick();
  void btnEMailClick();
  void btnHelpClick();

 private:
  QLabel* VerLabel_ = nullptr;
  QTabWidget* pgAbout_ = nullptr;
  QTextBrowser* reNotes_ = nullptr;
  QTextBrowser* reLicense_ = nullptr;
};

// Registers the "About" launcher.
void RegisterAboutBox();
