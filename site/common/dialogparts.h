#pragma once
// Parts the small publishing dialogs share: a named label, a text box with a "..." button
// beside it, and the "OK" (default), "Cancel" and "&Help" row (OkBtn, CloseBtn, HelpBtn).
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

QLabel* NamedLabel(QWidget* parent, const char* name, const char* text);

struct TDialogButtons {
  QPushButton* Ok;
  QPushButton* Cancel;
  QPushButton* Help;
};
// Adds the row to layout; OK takes the accept role.
TDialogButtons AddDialogButtons(QWidget* dialog, QBoxLayout* layout);

// Adds "caption [field] [...]" to layout; the field is the caption's buddy. Returns the button.
QToolButton* AddBrowseRow(QWidget* dialog, QBoxLayout* layout, const char* labelName,
                          const char* caption, QWidget* field);
