#pragma once
// The customizing form's Toolbars page: the toolbar check list of the manager's bars (hidden
// bars left out) and the New, Rename, Delete and Reset buttons. Only bars the user made can be
// renamed or deleted; only bars of the design with AllowReset can be reset.
#include <QRect>
#include <QWidget>
#include <functional>

class QPushButton;
class TbxBar;
class TbxBarManager;
class TbxToolbarCheckList;

// Where a new floating bar goes beside the form: 50 pixels left of it, or 10 right of it when
// that leaves the work area; at the form's top, or 10 below the work area's top when the form
// lies above it.
QPoint NewBarFloatPosition(const QRect& form, const QRect& workArea);

class TbxToolbarsPage : public QWidget {
  Q_OBJECT

 public:
  TbxToolbarsPage(TbxBarManager& manager, QWidget& form);

  TbxToolbarCheckList& List() const { return *list_; }
  QPushButton& NewButton() const { return *new_; }
  QPushButton& RenameButton() const { return *rename_; }
  QPushButton& DeleteButton() const { return *delete_; }
  QPushButton& ResetButton() const { return *reset_; }

  void UpdateBarButtons();
  void RemoveBar(TbxBar& bar);
  void UpdateBar(TbxBar& bar);

  void NewBar();
  void RenameBar();
  void DeleteBar();
  void ResetBar();

  // The work area of the monitor nearest to a point.
  std::function<QRect(QPoint)> WorkArea;

 private:
  TbxBar* SelectedBar() const;

  TbxBarManager& manager_;
  QWidget& form_;
  TbxToolbarCheckList* list_;
  QPushButton* new_;
  QPushButton* rename_;
  QPushButton* delete_;
  QPushButton* reset_;
};
