/*
 * Shows the CSS builder form modally, preset from the caller's request, and writes the outcome
 * back into that request. A non-empty style text is the sign of success: then the block caller's
 * alignment or the font caller's colour, face and size are copied back too. Otherwise those fields
 * keep the values they came with.
 */
#include "authoring/stylebuilder/stylesubdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include "authoring/stylebuilder/cssbform.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"

bool RunStyleSubDialog(TStyleSubDialog& request) {
  using TCaller = TStyleSubDialog::TCaller;
  TCSSBForm form;
  form.FSubDialog = true;
  form.TagBox->setEditText(wintext::ToQt(request.TagText));
  // The calling dialog decides the element, so its name is shown here but cannot be changed.
  form.TagChk->setEnabled(false);
  form.TagBox->setEnabled(false);
  switch (request.Caller) {
    case TCaller::Block:
      form.AlignBox->setCurrentIndex(request.AlignIndex);
      form.AlignChk->setChecked(request.AlignIndex > 0);
      break;
    case TCaller::Font:
      form.BlockLevel->setChecked(false);
      form.EnableByTag(1, false);
      form.EnableByTag(2, false);
      SetText(form.ColorEd, request.Color);
      form.FontBox->setEditText(wintext::ToQt(request.FontName));
      form.FontChk->setChecked(!request.FontName.empty());
      form.FontSize.Spn->setValue(request.FontSize);
      break;
    case TCaller::Object:
      form.EnableByTag(0, false);
      form.EnableByTag(1, false);
      form.Pages->setCurrentWidget(form.BoxPage);
      break;
  }
  // Any result but OK empties the style text, so cancelling and confirming an empty style both
  // return false below.
  if (desktop::Get().RunModal(form) != desktop::mrOk) form.FStyleText.clear();
  request.StyleText = form.FStyleText;
  if (request.StyleText.empty()) return false;
  if (request.Caller == TCaller::Block) request.AlignIndex = form.AlignBox->currentIndex();
  if (request.Caller == TCaller::Font) {
    request.Color = Text(form.ColorEd);
    request.FontName = Text(form.FontBox);
    request.FontSize = form.FontSize.Spn->value();
  }
  return true;
}
