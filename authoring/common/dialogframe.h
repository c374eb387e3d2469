#pragma once
// The frame of the small tag dialogs: a header panel (caption and hint) above the dialog's
// fields and a row of OK, Cancel and Help buttons below them.
#include <QString>
#include <functional>

class QDialog;
class QFormLayout;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

struct TDialogFrame {
  QLabel* TitlePanel;
  QPushButton* OkBtn;
  QPushButton* CloseBtn;
  QPushButton* HelpBtn;
};

// Lays out the dialog; Cancel rejects, Help opens the context the function gives. OK is left to the caller.
TDialogFrame LayOutTagDialog(QDialog& dialog, const QString& caption, const QString& hint,
                             QLayout* fields, std::function<int()> helpContext);
// A form row of several widgets whose caption's mnemonic goes to buddy.
void AddBuddyRow(QFormLayout* form, const QString& caption, QWidget* buddy, QLayout* field);
// Sets the header panel's caption (shown in bold above the hint).
void SetPanelCaption(QLabel* panel, const QString& caption, const QString& hint);
