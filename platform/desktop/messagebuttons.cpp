/*
 * Walks a fixed table of flags, adds a button to the box for each flag that is set, and returns
 * the buttons paired with their results, so that the caller can look up the clicked one. The box
 * owns the buttons; the returned pointers are good only while it lives.
 */
#include "platform/desktop/messagebuttons.h"

#include <QPushButton>

#include "platform/desktop/desktop.h"

namespace desktop {
namespace {

struct ButtonMap {
  int button;
  QMessageBox::StandardButton qt;  // NoButton: a button of its own
  int result;
};
constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::NoButton, mrAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbHelp, QMessageBox::Help, mrNone},
};

}  // namespace

MessageButtons AddMessageButtons(QMessageBox& box, int buttons) {
  // Help and the default flags are no answers: mbHelp alone (1024) becomes 1025, Help with OK, so
  // that the box can be answered.
  if ((buttons & ~(mbHelp | mbDefaultNo | mbDefaultCancel)) == 0) buttons |= mbOK;
  MessageButtons out;
  for (const auto& b : kButtons) {
    if (!(buttons & b.button)) continue;
    QAbstractButton* button = b.qt == QMessageBox::NoButton
                                  ? box.addButton(QMessageBox::tr("&All"), QMessageBox::YesRole)
                                  : box.addButton(b.qt);
    out.emplace_back(button, b.result);
    if (b.button == mbNo && (buttons & mbDefaultNo))
      box.setDefaultButton(qobject_cast<QPushButton*>(button));
    if (b.button == mbCancel && (buttons & mbDefaultCancel))
      box.setDefaultButton(qobject_cast<QPushButton*>(button));
  }
  return out;
}

}  // namespace desktop
