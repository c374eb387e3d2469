/*
 * Wraps the editor's selection in a block element whose name comes from the tag given to the
 * constructor. The style builder's result is kept in FStyle, and the CSS check box decides whether
 * BuildTags writes that style or a plain ALIGN attribute. OK hands both tags to the shell and
 * closes the dialog.
 */
#include "authoring/tagdialogs/blockpropform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "authoring/common/dialogframe.h"
#include "authoring/stylebuilder/stylesubdialog.h"
#include "authoring/tagdialogs/tagattributes.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "shellapi/shellservices.h"

namespace {
// The position is the index in AlignBox and the one exchanged with the style builder, and the text
// is the ALIGN value, so order and spelling both matter. Index 0 is never written as an attribute.
const char* const kAlignments[] = {"Default", "Left", "Right", "Center", "Justify"};
}

TBlockPropForm::TBlockPropForm(const std::string& tag, QWidget* parent)
    : QDialog(parent), FTag(tag) {
  setObjectName("BlockPropForm");
  setWindowTitle("Block dialog");
  AlignBox = Named(new QComboBox, "AlignBox");
  for (const char* item : kAlignments) AlignBox->addItem(item);
  AlignBox->setCurrentIndex(-1);
  HeaderLbl = Named(new QLabel("Header &level:"), "HeaderLbl");
  HeadSpn = Named(new QSpinBox, "HeadSpn");
  HeadSpn->setRange(1, 6);
  HeaderLbl->setBuddy(HeadSpn);
  CSSChk = Named(new QCheckBox("&More properties (CSS)"), "CSSChk");
  StyleBuilderBtn = Named(new QPushButton("Style Builder..."), "StyleBuilderBtn");
  CSSClassEd = Named(new QLineEdit, "CSSClassEd");
  IdEd = Named(new QLineEdit, "IdEd");
  TitleEd = Named(new QLineEdit, "TitleEd");

  auto* fields = new QFormLayout;
  fields->addRow("&Alignment:", AlignBox);
  fields->addRow(HeaderLbl, HeadSpn);
  fields->addRow(CSSChk, StyleBuilderBtn);
  fields->addRow("CSS &Class:", CSSClassEd);
  fields->addRow("CSS/DOM &ID:", IdEd);
  fields->addRow("&Tooltip:", TitleEd);
  const TDialogFrame frame = LayOutTagDialog(
      *this, "", QString::fromUtf8("Укажите свойства блочного элемента"), fields, [this] {
        if (FTag == "P") return 1010;
        return FTag == "DIV" ? 1020 : 1030;
      });
  TitlePanel = frame.TitlePanel;
  OkBtn = frame.OkBtn;
  CloseBtn = frame.CloseBtn;
  HelpBtn = frame.HelpBtn;
  connect(OkBtn, &QPushButton::clicked, this, &TBlockPropForm::OkBtnClick);
  connect(StyleBuilderBtn, &QPushButton::clicked, this, &TBlockPropForm::StyleBuilderBtnClick);
  // Has to follow the copying of the frame's widgets, since it writes to TitlePanel.
  FormShow();
}

void TBlockPropForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  // A level can be chosen for the bare tag "H"; a tag such as "H2" already contains its level.
  HeaderLbl->setVisible(FTag == "H");
  HeadSpn->setVisible(FTag == "H");
  SetPanelCaption(TitlePanel, QString(10, ' ') + wintext::ToQt(FTag),
                  QString::fromUtf8("Укажите свойства блочного элемента"));
}

void TBlockPropForm::StyleBuilderBtnClick() {
  TStyleSubDialog request;
  request.Caller = TStyleSubDialog::TCaller::Block;
  if (FTag == "H") request.TagText = "H" + std::to_string(HeadSpn->value());
  // With nothing selected the index is -1, which is passed on as 0, the default alignment.
  request.AlignIndex = std::max(AlignBox->currentIndex(), 0);
  RunStyleSubDialog(request);
  // The result replaces the earlier style in every case, so leaving the builder without one
  // discards it and unticks the box.
  FStyle = request.StyleText;
  if (!FStyle.empty()) AlignBox->setCurrentIndex(request.AlignIndex);
  CSSChk->setChecked(!FStyle.empty());
}

std::pair<std::string, std::string> TBlockPropForm::BuildTags() const {
  std::string attributes;
  // The ticked box rules out ALIGN, as the alignment was handed to the builder along with the
  // request.
  if (CSSChk->isChecked()) {
    if (!FStyle.empty()) attributes = " STYLE=\"" + FStyle + "\"";
  } else if (AlignBox->currentIndex() > 0) {
    attributes = std::string(" ALIGN=\"") + kAlignments[AlignBox->currentIndex()] + "\"";
  }
  // Tag "H" at level 2 with "Center" and no style gives an opening tag H2 with ALIGN="Center" and
  // a closing tag H2.
  const std::string name = FTag == "H" ? "H" + std::to_string(HeadSpn->value()) : FTag;
  attributes +=
      CommonAttributes({{"CLASS", Text(CSSClassEd)}, {"ID", Text(IdEd)}, {"TITLE", Text(TitleEd)}});
  return {"<" + name + attributes + ">", "</" + name + ">"};
}

void TBlockPropForm::OkBtnClick() {
  const auto [open, close] = BuildTags();
  if (Shell()) Shell()->InsertTagPair(open, close, 2, 0, true);
  accept();
}

int RunBlockDialog(const std::string& tag) {
  TBlockPropForm form(tag);
  // Replaces the general title set by the constructor with one that names the tag.
  form.setWindowTitle(wintext::ToQt("Мастер: "_w + tag));
  return desktop::Get().RunModal(form);
}
