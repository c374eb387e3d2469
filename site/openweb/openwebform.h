#pragma once
// "Open from Web": fetches one web resource by its URL into a private temporary file, lets the
// user save it under a local name and returns that name (FileName(), empty when nothing was
// saved). The URL box keeps the last 20 URLs in "lastweb.dat" of the user's folder.
#include <QDialog>
#include <string>

#include "site/openweb/urlfetch.h"

class QComboBox;
class QProgressBar;
class TAddressPopup;

class TOpenWebFrm : public QDialog {
  Q_OBJECT

 public:
  explicit TOpenWebFrm(QWidget* parent = nullptr);

  const std::string& FileName() const { return FResult; }
  void SetURL(const std::string& url);
  std::string URL() const;
  // The URL history file; empty without a current user.
  static std::string HistoryFile();

  void OkBtnClick();
  void CloseBtnClick();
  void PathBtnClick();
  void Paste1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;
  void done(int result) override;

 private:
  void DownLoadURLDownloadProgress(qint64 position, qint64 maximum);
  // Asks for the local name and copies the fetched file there.
  void SaveFetched(const std::string& fetched, const std::string& proposed);
  // Why the fetch of url failed, for the user.
  std::string FetchFailureText(const std::string& url) const;

  QComboBox* URLEd;
  QProgressBar* ProgressBar;
  TAddressPopup* Popup;

  TUrlFetch DownLoadURL;
  bool FCancel = false;
  bool FFetching = false;
  std::string FResult;
};
