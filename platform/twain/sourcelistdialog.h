#pragma once
// The list of scanner sources to choose the default one from. The helper searches the devices
// while the dialog is up (network backends take seconds).
#include <QDialog>
#include <QListWidget>

#include "platform/twain/sanehelper.h"

namespace twain {

class TSourceListDialog : public QDialog {
  Q_OBJECT
 public:
  TSourceListDialog(TSaneHelper& helper, const QString& current);
  QString Chosen() const;
  QListWidget& List() { return list_; }
  // True once the search has filled the list.
  bool Searched() const { return searched_; }

 signals:
  void SearchDone();

 private:
  void Fill(const std::string& devices, const QString& current);

  QListWidget list_;
  bool searched_ = false;
};

}  // namespace twain
