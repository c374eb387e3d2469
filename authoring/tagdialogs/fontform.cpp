/*
 * Wraps the editor's selection in FONT with attributes or, when the CSS box is ticked, in SPAN
 * with a style. Sizes are steps in this dialog but points in the style builder, so they are
 * converted on the way there and back. The builder's declarations are kept in FStyle until
 * BuildTags joins them with the size. OK passes the two tags to the shell and closes the dialog.
 */
#include "authoring/tagdialogs/fontform.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "authoring/common/dialogframe.h"
#include "authoring/stylebuilder/stylesubdialog.h"
#include "authoring/tagdialogs/tagattributes.h"
#include "controls/dialoghelpers.h"
#include "controls/fontcombobox.h"
#include "platform/desktop/desktop.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"

namespace {

// The size steps -2..6 stand for 8..24 points; step 0 is no size.
int StepPoints(int step) { return step == 0 ? 0 : 12 + 2 * step; }

// The nearest step to a size in points; no size gives step 0.
int PointsStep(int points) {
  if (points <= 0) return 0;
  // Halves round away from zero and the ends are clamped. 15 points give 1.5, so step 2, which
  // stands for 16 points; 40 points give 14, which is cut to 6.
  return std::clamp(static_cast<int>(std::lround((points - 12) / 2.0)), -2, 6);
}

}  // namespace

TFontForm::TFontForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FontForm");
  setWindowTitle("Font dialog");
  // Editable, so that a face from the style builder that is not installed stays.
  FontBox = Named(new auxctrls::TFontComboBox, "FontBox");
  FontBox->SetStyle(auxctrls::csDropDown);
  ColorEd = Named(new QLineEdit, "ColorEd");
  ColorBtn = Named(new QPushButton("..."), "ColorBtn");
  FontSzSpn = Named(new QSpinBox, "FontSzSpn");
  // The same limits as in PointsStep, so a size returned by the style builder always fits the box.
  FontSzSpn->setRange(-2, 6);
  FontSzSpn->setValue(0);
  CSSChk = Named(new QCheckBox("&More properties (CSS)"), "CSSChk");
  SpeedButton1 = Named(new QPushButton("Style Builder..."), "SpeedButton1");
  CSSClassEd = Named(new QLineEdit, "CSSClassEd");
  IdEd = Named(new QLineEdit, "IdEd");

  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(ColorEd);
  colorRow->addWidget(ColorBtn);
  auto* fields = new QFormLayout;
  fields->addRow("&Face:", FontBox);
  AddBuddyRow(fields, "Colo&r:", ColorEd, colorRow);
  fields->addRow("&Size:", FontSzSpn);
  fields->addRow(CSSChk, SpeedButton1);
  fields->addRow("CSS &Class:", CSSClassEd);
  fields->addRow("CSS/DOM &ID:", IdEd);
  const TDialogFrame frame = LayOutTagDialog(
      *this, "          FONT", QString::fromUtf8("Укажите свойства строчного элемента"), fields,
      [] { return 1000; });
  TitlePanel = frame.TitlePanel;
  OkBtn = frame.OkBtn;
  CloseBtn = frame.CloseBtn;
  HelpBtn = frame.HelpBtn;
  connect(OkBtn, &QPushButton::clicked, this, &TFontForm::OkBtnClick);
  connect(ColorBtn, &QPushButton::clicked, this, &TFontForm::ColorBtnClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TFontForm::StyleBuilderClick);
  ApplyLanguageFile({this}, Program().LanguageIni);
}

void TFontForm::ColorBtnClick() {
  // The typed colour is where the picker starts; cancelling leaves the field untouched.
  unsigned int color = HtmlColorToColor(Text(ColorEd));
  if (desktop::Get().PickColor(color)) SetText(ColorEd, ColorToHtmlColor(color));
}

void TFontForm::StyleBuilderClick() {
  TStyleSubDialog request;
  request.Caller = TStyleSubDialog::TCaller::Font;
  request.TagText = "span";
  request.Color = Text(ColorEd);
  request.FontName = FontBox->FontName();
  // Step 2 goes out as 16 points and, if the builder leaves it alone, comes back as step 2.
  request.FontSize = StepPoints(FontSzSpn->value());
  RunStyleSubDialog(request);
  FStyle = request.StyleText;
  // The fields follow the builder only when it produced a style. Without one they stay, but the
  // earlier FStyle is already gone and the box is unticked below.
  if (!FStyle.empty()) {
    FontBox->SetFontName(request.FontName);
    SetText(ColorEd, request.Color);
    FontSzSpn->setValue(PointsStep(request.FontSize));
  }
  CSSChk->setChecked(!FStyle.empty());
}

std::pair<std::string, std::string> TFontForm::BuildTags() const {
  const int step = FontSzSpn->value();
  std::string element, attributes;
  if (CSSChk->isChecked()) {
    // In this form face and colour come from FStyle alone; the dialog's own fields for them are
    // not written.
    element = "SPAN";
    std::string size;
    if (step != 0)
      size = std::string(step < 0 ? " " : "") + "font-size: " + std::to_string(StepPoints(step)) +
             "pt;";
    // The size stands before the builder's declarations, so a font-size among those wins by the
    // CSS rule that the later one counts.
    if (!size.empty() || !FStyle.empty()) attributes = " STYLE=\"" + size + FStyle + "\"";
  } else {
    element = "FONT";
    // FONT reads a signed size as relative to the base size, so a plus is added for positive
    // steps, while negative ones bring their own sign. Step 2 gives "+2", step -1 gives "-1", and
    // step 0 an empty text.
    const std::string sizeText = step == 0 ? "" : (step > 0 ? "+" : "") + std::to_string(step);
    attributes = CommonAttributes(
        {{"FACE", FontBox->FontName()}, {"COLOR", Text(ColorEd)}, {"SIZE", sizeText}});
  }
  // Class and ID are written for both elements.
  attributes += CommonAttributes({{"CLASS", Text(CSSClassEd)}, {"ID", Text(IdEd)}});
  return {"<" + element + attributes + ">", "</" + element + ">"};
}

void TFontForm::OkBtnClick() {
  const auto [open, close] = BuildTags();
  if (Shell()) Shell()->InsertTagPair(open, close, 2, 0, true);
  accept();
}

int RunFontDialog() {
  TFontForm form;
  return desktop::Get().RunModal(form);
}
