/*
 * Gives tag dialogs a common frame around fields the caller has already laid out. The dialog's
 * layout takes ownership of the widgets, so the returned struct holds plain pointers that are
 * valid as long as the dialog keeps them. Cancel and Help are connected here, while the caller
 * must connect OK.
 */
#include "authoring/common/dialogframe.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"

// Both texts are escaped because the panel shows rich text; a "<" in a caption would otherwise
// start a tag.
void SetPanelCaption(QLabel* panel, const QString& caption, const QString& hint) {
  panel->setText("<b>" + caption.toHtmlEscaped() + "</b><br>" + hint.toHtmlEscaped());
}

void AddBuddyRow(QFormLayout* form, const QString& caption, QWidget* buddy, QLayout* field) {
  auto* label = new QLabel(caption);
  label->setBuddy(buddy);
  form->addRow(label, field);
}

TDialogFrame LayOutTagDialog(QDialog& dialog, const QString& caption, const QString& hint,
                             QLayout* fields, std::function<int()> helpContext) {
  TDialogFrame frame;
  frame.TitlePanel = Named(new QLabel, "TitlePanel");
  frame.TitlePanel->setTextFormat(Qt::RichText);
  frame.TitlePanel->setStyleSheet("background: white; padding: 6px;");
  SetPanelCaption(frame.TitlePanel, caption, hint);
  frame.OkBtn = Named(new QPushButton("OK"), "OkBtn");
  frame.OkBtn->setDefault(true);
  frame.CloseBtn = Named(new QPushButton("Cancel"), "CloseBtn");
  frame.HelpBtn = Named(new QPushButton("&Help"), "HelpBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(frame.OkBtn);
  buttons->addWidget(frame.CloseBtn);
  buttons->addWidget(frame.HelpBtn);
  auto* main = new QVBoxLayout(&dialog);
  main->addWidget(frame.TitlePanel);
  main->addLayout(fields);
  main->addStretch();
  main->addLayout(buttons);
  QObject::connect(frame.CloseBtn, &QPushButton::clicked, &dialog, &QDialog::reject);
  // The function is copied and called at each click, so the context may change while the dialog is
  // open, but whatever it refers to must live as long.
  QObject::connect(frame.HelpBtn, &QPushButton::clicked, &dialog,
                   [helpContext] { desktop::Get().ShowHelp(helpContext()); });
  return frame;
}
