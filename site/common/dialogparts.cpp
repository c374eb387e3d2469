/*
 * Builds the labels, button row and browse row that several dialogs share. The widgets are created
 * under the given parent, which owns them, and no signal is connected here: the caller wires up
 * the returned buttons. The buttons' object names are fixed, so two browse rows in one dialog
 * would both have a "PathBtn".
 */
#include "site/common/dialogparts.h"

#include <QDialogButtonBox>

#include "controls/dialoghelpers.h"

QLabel* NamedLabel(QWidget* parent, const char* name, const char* text) {
  return Named(new QLabel(text, parent), name);
}

// The label starts empty and is in no layout; the caller sets its text and places it.
QLabel* NewHeaderLabel(QWidget* parent) {
  QLabel* label = NamedLabel(parent, "HeadLbl", "");
  // font() gives a copy, so the change takes effect only through setFont.
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

TDialogButtons AddDialogButtons(QWidget* dialog, QBoxLayout* layout) {
  auto* box = new QDialogButtonBox(dialog);
  TDialogButtons buttons{box->addButton("OK", QDialogButtonBox::AcceptRole),
                         box->addButton("Cancel", QDialogButtonBox::RejectRole),
                         box->addButton("&Help", QDialogButtonBox::HelpRole)};
  buttons.Ok->setObjectName("OkBtn");
  buttons.Cancel->setObjectName("CloseBtn");
  buttons.Help->setObjectName("HelpBtn");
  buttons.Ok->setDefault(true);
  layout->addWidget(box);
  return buttons;
}

QToolButton* AddBrowseRow(QWidget* dialog, QBoxLayout* layout, const char* labelName,
                          const char* caption, QWidget* field) {
  auto* row = new QHBoxLayout;
  QLabel* label = NamedLabel(dialog, labelName, caption);
  // Lets the caption's "&" letter move the focus to the field, as Alt+F does for "&FTP path:".
  label->setBuddy(field);
  auto* browse = new QToolButton(dialog);
  browse->setObjectName("PathBtn");
  browse->setText("...");
  row->addWidget(label);
  row->addWidget(field, 1);
  row->addWidget(browse);
  layout->addLayout(row);
  return browse;
}
