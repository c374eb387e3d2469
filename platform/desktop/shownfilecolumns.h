#pragma once
// Qt's file dialog lists sizes and dates in the system's locale; this model between the dialog
// and its file list writes them the Russian way ("44,8 КБ", "16 дек 2026 14:05").
#include <QIdentityProxyModel>

class TShownFileColumns final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // The source is the dialog's QFileSystemModel: column 1 is the size, column 3 the date.
  QVariant data(const QModelIndex& index, int role) const override;
};
