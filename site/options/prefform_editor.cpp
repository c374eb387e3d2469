// The Options dialog's Editor and Highlighting pages and how their settings reach the main
// window.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include "controls/dialoghelpers.h"
#include "editor/control/codeedit.h"
#include "editor/highlighters/highlighter.h"
#include "editor/highlighters/highlighter_languages.h"
#include "flatcombo/fontnamecombobox.h"
#include "platform/style/fontfamilies.h"
#include "platform/text/wintext.h"
#include "shellapi/optionsview.h"
#include "shellapi/shellservices.h"
#include "site/options/colorbutton.h"
#include "site/options/prefform.h"

namespace {

// The row number doubles as a bit set, 1 for bold and 2 for italic, so "Bold Italics" is row 3.
// StyleRow, StylesOfRow and ChangeDefAttr all depend on this order.
const QStringList kStyles = {"Plain", "Bold", "Italics", "Bold Italics"};
// Charset list row to font charset.
constexpr int kCharsets[] = {1, 0, 178, 186, 204, 238, 161, 177, 162};
// Language row to the stored languages of the editor options.
constexpr TEditorLanguage kRowLanguage[] = {elHTML, elCSS,  elJS,  elVBS, elPHP,
                                            elPERL, elJAVA, elSQL, elCPP, elPAS};

// Bold alone gives row 1, italic alone row 2, both together row 3, neither row 0.
int StyleRow(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

TFontStyles StylesOfRow(int row) {
  // A combo box without a selection reports -1, which has every bit set and would otherwise read
  // as bold italic.
  if (row < 0) return 0;
  return static_cast<TFontStyles>(((row & 1) ? fsBold : 0) | ((row & 2) ? fsItalic : 0));
}

// The sample's Right arrow beyond the end of a line goes on to the next line.
class TSampleEdit : public TCodeEdit {
 protected:
  // Lines and columns of the caret count from 1, so on "abc" the caret is past the end at column
  // 4, greater than the size 3. Right then moves to column 1 of the next line. On the last line
  // the key goes to the base class.
  void keyPressEvent(QKeyEvent* event) override {
    const TBufferCoord caret = CaretXY();
    if (event->key() == Qt::Key_Right && caret.Line < Lines().Count() &&
        caret.Char > static_cast<int>(Lines().Get(caret.Line - 1).size())) {
      SetCaretXY({1, caret.Line + 1});
      return;
    }
    TCodeEdit::keyPressEvent(event);
  }
};

// The sample has no parent here; it gets one when the caller adds it to a page's layout.
TCodeEdit* MakeSample(const char* name, const std::string& text) {
  auto* sample = new TSampleEdit;
  sample->setObjectName(name);
  sample->Gutter().SetVisible(false);
  sample->SetScrollBars(ssNone);
  sample->SetTabWidth(4);
  sample->SetText(text);
  return sample;
}

}  // namespace

void TPrefForm::BuildEditorPage() {
  auto* form = new QFormLayout;
  DefBgColorBox = NewNamed<TColorButton>("DefBgColorBox");
  DefFgColorBox = NewNamed<TColorButton>("DefFgColorBox");
  DefFontNameBox = NewNamed<TbxfFontNameComboBox>("DefFontNameBox");
  DefFontSizeSpn = NewNamed<QSpinBox>("DefFontSizeSpn");
  DefFontSizeSpn->setRange(6, 72);
  DefFontSizeSpn->setValue(10);
  DefFontStyleBox = NewNamed<QComboBox>("DefFontStyleBox");
  DefFontStyleBox->addItems(kStyles);
  DefFontCharsetBox = NewNamed<QComboBox>("DefFontCharsetBox");
  DefFontCharsetBox->addItems({"System default", "ANSI characters", "Arabic characters",
                               "Baltic characters", "Cyrillic characters",
                               "Eastern-European characters", "Greek characters",
                               "Hebrew characters", "Turkish characters"});
  form->addRow("&Background color:", DefBgColorBox);
  form->addRow("&Foreground color:", DefFgColorBox);
  form->addRow("Font &name:", DefFontNameBox);
  form->addRow("Font si&ze:", DefFontSizeSpn);
  form->addRow("Font &style:", DefFontStyleBox);
  form->addRow("Font &charset:", DefFontCharsetBox);
  QVBoxLayout* page = PageLayout(3);
  page->addWidget(NewNamed<QLabel>("CommonLbl", "Common settings "));
  page->addLayout(form);
  page->addWidget(NewNamed<QLabel>("RightEdgeLbl", "Right edge, text wrapping and misc "));
  // Creates a check box and appends it to the page at once, so the order of the calls is the order
  // on the page.
  const auto check = [page](const char* name, const char* caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    page->addWidget(box);
    return box;
  };
  // The column stands beside its box; its own caption is hidden.
  RightEdgeChk = NewNamed<QCheckBox>("RightEdgeChk", "Enable right &edge");
  RightEdgeSzSpn = NewNamed<QSpinBox>("RightEdgeSzSpn");
  RightEdgeSzSpn->setRange(0, 199);
  RightEdgeSzSpn->setValue(80);
  auto* edge = new QHBoxLayout;
  auto* offsetLbl = NewCaption("RightEdgeSzLbl", "&Offset:", RightEdgeSzSpn);
  offsetLbl->setVisible(false);
  for (QWidget* widget : std::initializer_list<QWidget*>{RightEdgeChk, offsetLbl, RightEdgeSzSpn})
    edge->addWidget(widget);
  edge->addStretch();
  page->addLayout(edge);
  BeakLineChk = check("BeakLineChk", "Break &line after edge");
  BreakFileChk = check("BreakFileChk", "&Wrap long lines on file load");
  // Both depend on the right edge and start disabled; ChangeDefAttr switches them together with
  // RightEdgeChk.
  BeakLineChk->setEnabled(false);
  BreakFileChk->setEnabled(false);
  TabStopChk = check("TabStopChk", "Accept &tabulator");
  Tab2SpChk = check("Tab2SpChk", "Con&vert tabs to spaces");
  ArrowGoNextLineChk = check("ArrowGoNextLineChk", "Right arrow goes to the next line");
  SampleEd = MakeSample("SampleEd", "Любой текст"_w);
  page->addWidget(NewCaption("SampleLbl", "Example: ", SampleEd));
  SampleEd->setFixedHeight(40);
  page->addWidget(SampleEd);

  // While FFilling is set, the controls are assigned one after another, and reacting to each would
  // build the sample from a mixture of old and new values.
  const auto changed = [this] {
    if (!FFilling) ChangeDefAttr();
  };
  DefBgColorBox->OnChange = changed;
  DefFgColorBox->OnChange = changed;
  DefFontNameBox->OnChange = changed;
  connect(DefFontSizeSpn, &QSpinBox::valueChanged, this, changed);
  connect(DefFontStyleBox, &QComboBox::currentIndexChanged, this, changed);
  connect(DefFontCharsetBox, &QComboBox::currentIndexChanged, this, changed);
  connect(RightEdgeChk, &QCheckBox::toggled, this, changed);
  connect(RightEdgeSzSpn, &QSpinBox::valueChanged, this, changed);
  connect(BeakLineChk, &QCheckBox::toggled, this, changed);
  // Bound to clicked, not toggled, so that only a user's click pulls in BeakLineChk, while
  // FillEditorPage can set the two boxes independently.
  connect(BreakFileChk, &QCheckBox::clicked, this, [this] { BreakFileChkClick(); });
}

// Sets the controls only. UpgEditorPage later reads colours and font from SampleEd, so if this
// runs with FFilling set, ChangeDefAttr must run afterwards.
void TPrefForm::FillEditorPage() {
  const TEditorOpt& o = *FEditorOpt;
  DefFontStyleBox->setCurrentIndex(StyleRow(o.DefaultAttr.Bold, o.DefaultAttr.Italic));
  Tab2SpChk->setChecked(o.Tab2Spases);
  ArrowGoNextLineChk->setChecked(o.ArrowGoNextLine);
  // Finds the list row by its charset value, for example 204 at row 4. A value outside the table
  // leaves the row as it was.
  for (int i = 0; i < 9; ++i)
    if (kCharsets[i] == o.FontCharset) DefFontCharsetBox->setCurrentIndex(i);
  DefBgColorBox->SetColor(o.DefaultAttr.Background);
  DefFgColorBox->SetColor(o.DefaultAttr.Foreground);
  DefFontNameBox->SetFontName(o.FontName);
  // Read back from the box instead of copied from the options, because UpgEditorPage compares
  // against what the box really shows.
  FShownEditorFont = DefFontNameBox->FontName();
  DefFontSizeSpn->setValue(o.FontSize);
  // A stored right edge of 0 means none. The 80 shown in that case is only a suggestion; it is not
  // stored while the box stays unticked.
  RightEdgeChk->setChecked(o.RightEdge > 0);
  if (o.RightEdge > 0) {
    RightEdgeSzSpn->setValue(o.RightEdge);
    BeakLineChk->setChecked(o.BreakLine);
    BreakFileChk->setChecked(o.WrapOnLoad);
  } else {
    RightEdgeSzSpn->setValue(80);
    BeakLineChk->setChecked(false);
    BreakFileChk->setChecked(false);
  }
  TabStopChk->setChecked(o.TabStop);
  AdvHlChk->setChecked(o.AdvHL);
}

// Brings both samples in line with the controls, so CustSampleEd must already exist. That one
// takes only the font and the background here, since its text colours come from the highlighter.
void TPrefForm::ChangeDefAttr() {
  SampleEd->SetRightEdge(RightEdgeChk->isChecked() ? RightEdgeSzSpn->value() : 0);
  // The family may be a substitute for the chosen name, which is why UpgEditorPage takes the name
  // from the box and not from this font.
  QFont font(fontfamilies::FamilyOrSystemFixed(wintext::ToQt(DefFontNameBox->FontName())));
  font.setPointSize(DefFontSizeSpn->value());
  const int style = DefFontStyleBox->currentIndex();
  // Without a selection the index is -1, whose bits would switch on both bold and italic.
  if (style >= 0) {
    font.setBold(style & 1);
    font.setItalic(style & 2);
  }
  SampleEd->SetFont(font);
  SampleEd->SetColor(DefBgColorBox->Color());
  SampleEd->SetFontColor(DefFgColorBox->Color());
  CustSampleEd->SetFont(font);
  CustSampleEd->SetColor(DefBgColorBox->Color());
  BeakLineChk->setEnabled(RightEdgeChk->isChecked());
  BreakFileChk->setEnabled(BeakLineChk->isEnabled());
}

void TPrefForm::BreakFileChkClick() {
  // Wrapping at load relies on breaking at the edge, so ticking it ticks the other box too.
  if (BreakFileChk->isChecked()) BeakLineChk->setChecked(true);
}

// Colours, size and style come back from SampleEd, where ChangeDefAttr put them; the remaining
// values are read straight from the controls.
void TPrefForm::UpgEditorPage() {
  TEditorOpt& o = *FEditorOpt;
  const QFont& font = SampleEd->Font();
  o.DefaultAttr.Background = SampleEd->Color();
  o.DefaultAttr.Foreground = SampleEd->FontColor();
  o.DefaultAttr.Bold = font.bold();
  o.DefaultAttr.Italic = font.italic();
  // The name is stored only if the user picked another, so a font that is not installed here
  // survives opening and applying the dialog.
  if (DefFontNameBox->FontName() != FShownEditorFont) o.FontName = DefFontNameBox->FontName();
  o.FontSize = font.pointSize();
  if (DefFontCharsetBox->currentIndex() >= 0)
    o.FontCharset = kCharsets[DefFontCharsetBox->currentIndex()];
  o.AdvHL = AdvHlChk->isChecked();
  o.TabStop = TabStopChk->isChecked();
  o.Tab2Spases = Tab2SpChk->isChecked();
  o.ArrowGoNextLine = ArrowGoNextLineChk->isChecked();
  // Disabled boxes can keep their ticks, so both flags are also tied to the edge. Unticking the
  // edge at 80 stores 0 and turns both off.
  const bool edge = RightEdgeChk->isChecked();
  o.RightEdge = edge ? RightEdgeSzSpn->value() : 0;
  o.BreakLine = edge && BeakLineChk->isChecked();
  o.WrapOnLoad = edge && BreakFileChk->isChecked();
}

void TPrefForm::BuildHighlightingPage() {
  // These are the dialog's own highlighters, separate from the main window's, so edits can be
  // previewed before Apply. Their order must match kRowLanguage, and they must exist before any
  // page lists the languages.
  FHighlighters = MakeLanguageHighlighters();

  LangList = NewNamed<QListWidget>("LangList");
  AttrList = NewNamed<QListWidget>("AttrList");
  FontStyleBox = NewNamed<QComboBox>("FontStyleBox");
  FontStyleBox->addItems(kStyles);
  BgColorBox = NewNamed<TColorButton>("BgColorBox");
  FgColorBox = NewNamed<TColorButton>("FgColorBox");
  QHBoxLayout* lists = CaptionedColumns(
      {{"LangLabel", "&Languages:", LangList}, {"AttrLabel", "&Elements:", AttrList}});
  auto* form = new QFormLayout;
  form->addRow("Font &style:", FontStyleBox);
  form->addRow("&Background color:", BgColorBox);
  form->addRow("&Foreground color:", FgColorBox);
  NoAttrLabel = new QLabel;
  form->addRow(NoAttrLabel);
  lists->addLayout(form);
  QVBoxLayout* page = PageLayout(4);
  page->addLayout(lists);
  CustSampleEd = MakeSample("CustSampleEd", "");
  page->addWidget(NewCaption("CustSampleLbl", "Example: ", CustSampleEd));
  page->addWidget(CustSampleEd, 1);

  connect(LangList, &QListWidget::itemClicked, this, [this] { LangListClick(); });
  connect(AttrList, &QListWidget::itemClicked, this, [this] { AttrListClick(); });
  // activated is emitted only for a user's choice, so when AttrListClick sets the style row,
  // ChangeAttr does not run before the colour boxes have been loaded.
  connect(FontStyleBox, &QComboBox::activated, this, [this] { ChangeAttr(); });
  BgColorBox->OnChange = [this] { ChangeAttr(); };
  FgColorBox->OnChange = [this] { ChangeAttr(); };
}

TCodeCustomHighlighter* TPrefForm::DialogHighlighter(int language) const {
  // A negative or too large index throws std::out_of_range. The pointer stays owned by
  // FHighlighters.
  return FHighlighters.at(static_cast<std::size_t>(language)).get();
}

// Wipes every attribute to plain with no colours, so those without an element row carry no
// built-in look. LangListClick then loads the stored look for the first language only; the others
// stay wiped until they are selected or ApplyViewSettings walks through them.
void TPrefForm::EnumerateHl() {
  LangList->clear();
  for (const auto& highlighter : FHighlighters) {
    LangList->addItem(wintext::ToQt(highlighter->GetLanguageName()));
    for (int i = 0; i < highlighter->GetAttributeCount(); ++i) {
      TCodeHighlighterAttributes* attribute = highlighter->GetAttribute(i);
      attribute->SetBackground(clNone);
      attribute->SetForeground(clNone);
      attribute->SetStyle(0);
    }
  }
  LangList->setCurrentRow(0);
  LangListClick();
}

TCodeHighlighterAttributes* TPrefForm::AttributeOfRow(const TCodeCustomHighlighter& highlighter,
                                                      int row) {
  // Comments and keywords are found by role, whatever name the highlighter gives them. Their
  // entries in kNames stay empty just to keep the row numbers aligned.
  if (row == 0) return highlighter.GetRoleAttribute(kRoleComment);
  if (row == 2) return highlighter.GetRoleAttribute(kRoleKeyword);
  static const std::vector<std::vector<std::string>> kNames = {
      {},
      {"Identifier", "Property"},
      {},
      {"Symbol"},
      {"Value", "String"},
      {"Escape Ampersand", "Number"},
      {"Variable", "Assembler", "Undefined Property", "Unknown Word", "Event", "Invalid Symbol"},
      {"Color Value", "Preprocessor", "Documentation", "Operator", "Function",
       "Non-reserved Keyword"},
      {"Illegal Char", "Data Type"},
      {"PL/SQL Reserved Word"}};
  if (row < 0 || row >= static_cast<int>(kNames.size())) return nullptr;
  const bool css = highlighter.GetLanguageName() == "Cascading Style Sheet";
  // The highlighter's own order decides, not the order of the names: if "Property" comes before
  // "Identifier" among its attributes, row 1 edits "Property".
  for (int i = 0; i < highlighter.GetAttributeCount(); ++i) {
    TCodeHighlighterAttributes* attribute = highlighter.GetAttribute(i);
    for (const std::string& name : kNames[row]) {
      // In style sheets row 4 stands for "Value", so "String" is passed over even if it comes
      // first.
      if (row == 4 && name == "String" && css) continue;
      if (attribute->Name() == name) return attribute;
    }
  }
  return nullptr;
}

// Also called directly after setCurrentRow, which does not emit itemClicked. It must set
// FCurHighlighter before any call to AttrListClick, which uses it unchecked.
void TPrefForm::LangListClick() {
  const int language = LangList->currentRow();
  if (language < 0) return;
  AttrList->clear();
  FCurHighlighter = DialogHighlighter(language);
  FCurFontOpts = &FEditorOpt->Langs[kRowLanguage[language]];
  // Shows at least five rows and at most the size of the array: a count of 3 gives 5.
  // ApplyStoredColours uses the same bounds, and the two must stay equal.
  const int rows = std::min(std::max(FCurFontOpts->Count, 5), TFontOpts::kAttrCount);
  for (int i = 0; i < rows; ++i) {
    auto* item = new QListWidgetItem(wintext::ToQt(FCurFontOpts->Attrs[i].Caption));
    // A row that matches no attribute of the highlighter has nothing to edit.
    if (!AttributeOfRow(*FCurHighlighter, i)) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    AttrList->addItem(item);
  }
  CustSampleEd->SetText(FCurFontOpts->Sample);
  CustSampleEd->SetHighlighter(FCurHighlighter);
  // Visiting each row makes AttrListClick copy its stored style into the highlighter, so the
  // sample shows the whole language and not just the selected element.
  for (int i = 0; i < rows; ++i) {
    AttrList->setCurrentRow(i);
    AttrListClick();
  }
  AttrList->setCurrentRow(0);
  AttrListClick();
}

void TPrefForm::AttrListClick() {
  const int language = LangList->currentRow();
  const int row = AttrList->currentRow();
  if (language < 0 || row < 0) return;
  FCurFontOpts = &FEditorOpt->Langs[kRowLanguage[language]];
  // Points into the working copy FEditorOpt, so ChangeAttr edits the stored options in place. The
  // pointer is valid only as long as that object is.
  FCurFontOpt = &FCurFontOpts->Attrs[row];
  FCurAttribute = AttributeOfRow(*FCurHighlighter, row);
  FontStyleBox->setCurrentIndex(StyleRow(FCurFontOpt->Bold, FCurFontOpt->Italic));
  BgColorBox->SetColor(FCurFontOpt->Background);
  FgColorBox->SetColor(FCurFontOpt->Foreground);
  for (QWidget* control : std::initializer_list<QWidget*>{FontStyleBox, BgColorBox, FgColorBox})
    control->setEnabled(FCurAttribute != nullptr);
  NoAttrLabel->setText(FCurAttribute ? "" : "No such element in this language");
  // Carries the values just loaded over to the highlighter. For a row without an attribute it does
  // nothing, so that row's stored options stay untouched.
  ChangeAttr();
}

// Writes each change twice: to the highlighter attribute for the sample, and to the working
// options for saving.
void TPrefForm::ChangeAttr() {
  if (!FCurAttribute || !FCurFontOpt) return;
  const int style = FontStyleBox->currentIndex();
  FCurAttribute->SetStyle(StylesOfRow(style));
  FCurAttribute->SetBackground(BgColorBox->Color());
  FCurAttribute->SetForeground(FgColorBox->Color());
  // Tests whole row numbers, so a missing selection, -1, counts as neither bold nor italic.
  FCurFontOpt->Bold = style == 1 || style == 3;
  FCurFontOpt->Italic = style == 2 || style == 3;
  FCurFontOpt->Background = BgColorBox->Color();
  FCurFontOpt->Foreground = FgColorBox->Color();
}

// Pushes the state to the main window but gathers none of it: UpgEditorPage must have refreshed
// FEditorOpt, and ApplyViewSettings loads every language into FHighlighters before calling this.
void TPrefForm::ApplyEditorSettings() {
  if (OptionsViewHooks().Highlighter) {
    for (int language = 0; language < static_cast<int>(FHighlighters.size()); ++language) {
      TCodeCustomHighlighter* target = OptionsViewHooks().Highlighter(language);
      const TCodeCustomHighlighter& source = *FHighlighters[language];
      if (!target) continue;
      // Attributes are paired by position, so both highlighters of a language must list them in
      // the same order. The smaller count keeps both accesses in range.
      const int count = std::min(source.GetAttributeCount(), target->GetAttributeCount());
      for (int i = 0; i < count; ++i)
        target->GetAttribute(i)->AssignColorAndStyle(*source.GetAttribute(i));
    }
  }
  if (!Shell()) return;
  const TEditorOpt& o = *FEditorOpt;
  for (int i = 0; i < Shell()->PageCount(); ++i) {
    TMyEdit* editor = Shell()->PageEditor(i);
    editor->SetRightEdge(o.RightEdge);
    QFont font(fontfamilies::FamilyOrSystemFixed(wintext::ToQt(o.FontName)), o.FontSize);
    // Bold and italic come from the sample, while family, size and colours come from the options.
    font.setBold(SampleEd->Font().bold());
    font.setItalic(SampleEd->Font().italic());
    editor->SetFont(font);
    editor->SetFontColor(o.DefaultAttr.Foreground);
    editor->SetColor(o.DefaultAttr.Background);
    TCodeEditorOptions options = editor->Options();
    // Changes only the tab bit, so the editor's other options keep their values.
    options = Tab2SpChk->isChecked() ? (options | eoTabsToSpaces) : (options & ~eoTabsToSpaces);
    editor->SetOptions(options);
    editor->SetWantTabs(TabStopChk->isChecked());
  }
}

// Does for the main window's highlighters what EnumerateHl and LangListClick do for the dialog's:
// wipe, then set the rows that match. A change to one path has to be made in the other, or colours
// would differ between start-up and Apply.
void TPrefForm::ApplyStoredColours(const TEditorOpt& options) {
  if (!OptionsViewHooks().Highlighter) return;
  for (int language = 0; language < static_cast<int>(std::size(kRowLanguage)); ++language) {
    TCodeCustomHighlighter* highlighter = OptionsViewHooks().Highlighter(language);
    if (!highlighter) continue;
    for (int i = 0; i < highlighter->GetAttributeCount(); ++i) {
      TCodeHighlighterAttributes* attribute = highlighter->GetAttribute(i);
      // The wipe comes first because the rows below may not cover every attribute; an uncovered
      // one would otherwise keep its old look.
      attribute->SetBackground(clNone);
      attribute->SetForeground(clNone);
      attribute->SetStyle(0);
    }
    const TFontOpts& fonts = options.Langs[kRowLanguage[language]];
    const int rows = std::min(std::max(fonts.Count, 5), TFontOpts::kAttrCount);
    for (int row = 0; row < rows; ++row) {
      TCodeHighlighterAttributes* attribute = AttributeOfRow(*highlighter, row);
      if (!attribute) continue;
      const TFontOpt& font = fonts.Attrs[row];
      // Going through the row number turns the two flags into a style set: bold and italic give
      // row 3, which gives both bits.
      attribute->SetStyle(StylesOfRow(StyleRow(font.Bold, font.Italic)));
      attribute->SetBackground(font.Background);
      attribute->SetForeground(font.Foreground);
    }
  }
}

void TPrefForm::ApplyViewSettings() {
  const int language = LangList->currentRow();
  const int row = AttrList->currentRow();
  // Selecting each language in turn loads its stored colours into its highlighter. Without this
  // walk, ApplyEditorSettings would copy the wiped attributes of languages the user never opened.
  for (int i = 0; i < LangList->count(); ++i) {
    LangList->setCurrentRow(i);
    LangListClick();
  }
  // Returns to the language the user was on, or to the first if none was selected.
  LangList->setCurrentRow(language < 0 ? 0 : language);
  LangListClick();
  // LangListClick leaves row 0 selected, so only a later row has to be restored.
  if (row > 0 && row < AttrList->count()) {
    AttrList->setCurrentRow(row);
    AttrListClick();
  }
  ApplyEditorSettings();
  if (OptionsViewHooks().ApplyView)
    OptionsViewHooks().ApplyView(Program().CurrentUser->MainWindowOpt);
}
