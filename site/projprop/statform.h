#pragma once
// The "Project statistics" window: the open project's figures, per root on choice.
#include <QDialog>

#include "site/projprop/projectstats.h"

class TStatForm : public QDialog {
  Q_OBJECT
 public:
  explicit TStatForm(QWidget* parent = nullptr);

  TProjectStats Stats{this, false, "Upladable:"};

 protected:
  void showEvent(QShowEvent* event) override;
};

// Fills the window from the current project and runs it modally.
int RunStatForm();
