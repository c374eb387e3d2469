/*
 * Catches "+" and "-" before the editor sees them and replaces its text with the stepped date.
 */
#include "barsext/date/datecombocontrol.h"

#include <QKeyEvent>

#include "barsext/date/datecombo.h"

bool TbxBarDateComboControl::EditEvent(QEvent& event) {
  if (event.type() == QEvent::KeyPress) {
    const QString typed = static_cast<const QKeyEvent&>(event).text();
    if (typed == u"+" || typed == u"-") {
      const auto& combo = static_cast<const TbxBarDateCombo&>(*Item());
      SetEditText(combo.StepText(GetEditText(), typed == u"+" ? 1 : -1));
      // The key counts as handled even when the text is no date and stays unchanged.
      return true;
    }
  }
  return TCustombxBarComboControl::EditEvent(event);
}
