#pragma once
// The list of scanner sources to choose the default one from. The devices are searched on a
// worker thread (network backends take seconds).
#include <QDialog>
#include <QListWidget>
#include <QThread>
#include <memory>

#include "platform/twain/sanelibrary.h"

namespace twain {

class TSourceListDialog : public QDialog {
  Q_OBJECT
 public:
  TSourceListDialog(const TSaneLibrary& sane, const QString& current);
  ~TSourceListDialog() override;
  QString Chosen() const;
  QListWidget& List() { return list_; }
  // True once the search has filled the list.
  bool Searched() const { return searched_; }

 signals:
  void SearchDone();

 private:
  void Fill(const QStringList& names, const QStringList& descriptions, const QString& current);

  QListWidget list_;
  std::unique_ptr<QThread> search_;
  bool searched_ = false;
};

}  // namespace twain
