// The style builder's declaration list, the tag taken from a selection, and its sub-dialog run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <functional>

#include "authoring/stylebuilder/cssbform.h"
#include "authoring/stylebuilder/stylesubdialog.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/support/test_env.h"

namespace {

using testenv::Desktop;

// Fills the style builder form as a user would, then compares the declarations, link text or
// sub-dialog result it gives with exact strings. Tables of cases make a new form for each case, so
// no setting carries over to the next. Runs of the sub-dialog go through the test desktop: a
// handler queued in modalAnswers plays the user, answers holds the replies to questions, and shown
// records the messages, so both queues must be filled before the run. Set ticks the row's box
// itself, since a changed value does not do that in every row.
void Set(const TValueRow& row, int value, const char* unit) {
  row.Spn->setValue(value);
  row.Unit->setCurrentText(unit);
  row.Chk->setChecked(true);
}

class StyleBuilderTest : public AuthoringTest {};

TEST_F(StyleBuilderTest, DeclarationsInTheirFixedOrder) {
  struct Case {
    const char* name;
    std::function<void(TCSSBForm&)> setup;
    const char* expected;
  };
  // The expected strings show that output order belongs to the form and not to the order in which
  // a setup touches the controls.
  const Case cases[] = {
      {"nothing", [](TCSSBForm&) {}, ""},
      {"four paddings make one shorthand",
       [](TCSSBForm& f) {
         // Four different numbers make the order of the shorthand visible: top 3, right 2, bottom
         // 4, left 1.
         Set(f.PadLeft, 1, "em");
         Set(f.PadRight, 2, "em");
         Set(f.PadTop, 3, "em");
         Set(f.PadBottom, 4, "em");
       },
       "padding: 3em 2em 4em 1em;"},
      {"three paddings stay apart",
       [](TCSSBForm& f) {
         // The right side is left out, so no shorthand can be formed, and each side keeps its own
         // unit.
         Set(f.PadLeft, 1, "em");
         Set(f.PadTop, 3, "px");
         Set(f.PadBottom, 4, "%");
       },
       "padding-left: 1em; padding-top: 3px; padding-bottom: 4%;"},
      {"picked colours keep their hash",
       [](TCSSBForm& f) {
         // The text colour is set first, yet the background comes first in the result.
         f.ColorEd->setText("#FF0000");
         f.BgColorEd->setText("#0000FF");
       },
       "background-color: #0000FF; color: #FF0000;"},
      {"decoration words",
       [](TCSSBForm& f) {
         // The boxes are ticked as underline, blink, overline, line-through, while the words come
         // out as line-through, underline, overline, blink.
         for (QCheckBox* box : {f.UndCheck, f.BlinkChk, f.OverChk, f.StrCheck})
           box->setChecked(true);
         f.BoldCheck->setChecked(true);
       },
       "font-weight: bold; text-decoration: line-through underline overline blink;"},
      {"border with width",
       [](TCSSBForm& f) {
         f.BorderChk->setChecked(true);
         f.BorderBox->setCurrentIndex(1);
         f.BorderThinBox->setEditText("Thin");
         f.BorderColorEd->setText("#FF0000");
       },
       "border: solid Thin #FF0000;"},
      {"border without width keeps both blanks",
       [](TCSSBForm& f) {
         // With the width left empty, the blank before it and the blank after it both remain,
         // hence two blanks between solid and the colour.
         f.BorderChk->setChecked(true);
         f.BorderBox->setCurrentIndex(1);
         f.BorderColorEd->setText("#FF0000");
       },
       "border: solid  #FF0000;"},
      {"empty border", [](TCSSBForm& f) { f.BorderChk->setChecked(true); }, ""},
      {"default alignment with positioning",
       [](TCSSBForm& f) {
         // Entry 0 writes no declaration even with its box ticked, so only the position is left in
         // the result.
         f.AlignChk->setChecked(true);
         f.AlignBox->setCurrentIndex(0);
         f.AbsoluteChk->setChecked(true);
         f.PositionBox->setCurrentIndex(2);
       },
       "position: static;"},
      {"sizes only for a block-level element",
       [](TCSSBForm& f) {
         Set(f.Width, 200, "px");
         Set(f.Left, -5, "em");
         // The box starts ticked, so the first click turns block level off and the second turns it
         // on again; the rows filled before must survive that round trip.
         f.BlockLevel->click();
         f.BlockLevel->click();
       },
       "left: -5em; width: 200px;"},
      {"an inline element has no sizes",
       [](TCSSBForm& f) {
         Set(f.Width, 200, "px");
         // A single click leaves block level off, and the width is dropped although its row was
         // filled and ticked.
         f.BlockLevel->click();
       },
       ""},
      {"unindent, spacing, font",
       [](TCSSBForm& f) {
         // This entry turns the indent negative: the 2em set in the row is written as -2em.
         f.IndentBox->setCurrentIndex(2);
         Set(f.Indent, 2, "em");
         Set(f.WordTrack, 3, "pt");
         f.FontBox->setEditText("Serif");
         // Neither box nor unit is set here: the changed value ticks the row, and pt is the unit
         // it already has.
         f.FontSize.Spn->setValue(12);
         f.ItalicCheck->setChecked(true);
         f.UnvisChk->setChecked(true);
       },
       "text-indent: -2em; word-spacing: 3pt; visibility: hidden; font-family: Serif; "
       "font-size: 12pt; font-style: italic;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCSSBForm form;
    c.setup(form);
    // The old content proves that BuildDeclarations replaces the string instead of adding to it,
    // also when there is nothing to declare.
    std::string text = "old";
    form.BuildDeclarations(text);
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(StyleBuilderTest, ConvenienceLinksTickTheirBoxes) {
  TCSSBForm form;
  form.Width.Spn->setValue(5);
  EXPECT_TRUE(form.Width.Chk->isChecked());
  // A change to 1 leaves this row's box clear, unlike the width above. It also makes the following
  // 0 a real change, which matters because a QSpinBox signals only when its value differs.
  form.Left.Spn->setValue(1);
  EXPECT_FALSE(form.Left.Chk->isChecked());
  form.Left.Spn->setValue(0);
  EXPECT_TRUE(form.Left.Chk->isChecked());
  form.FontBox->setEditText("Mono");
  EXPECT_TRUE(form.FontChk->isChecked());
  // One click switches block level off, which locks alignment and sizes but leaves the colour
  // usable.
  form.BlockLevel->click();
  EXPECT_FALSE(form.AlignBox->isEnabled());
  EXPECT_FALSE(form.Width.Spn->isEnabled());
  EXPECT_TRUE(form.ColorEd->isEnabled());
}

TEST_F(StyleBuilderTest, TagOfTheSelection) {
  struct Case {
    const char* text;
    const char *tag, *prefix, *rest;
  };
  // In the first four rows, prefix, tag and rest joined together give the selection back. A name
  // without an end after it is returned alone, and text without an opening bracket counts as a
  // name only when short: the ten characters of "plain text" pass, blank included, and the
  // eighteen of the longer one do not.
  const Case cases[] = {
      {"<P class=\"x\">", "P", "<", " class=\"x\">"},
      {"<br/>", "br", "<", "/>"},
      {"<TD>", "TD", "<", ">"},
      {"<blockquote x>", "blockquote", "<", " x>"},  // the blank is the twelfth character
      {"<blockquotes x>", "", "", ""},               // past the twelfth: no name
      {"<blockquote", "blockquote", "", ""},
      {"plain text", "plain text", "", ""},
      {"plain text, longer", "", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TSelectedTag tag = SplitSelectedTag(c.text);
    EXPECT_EQ(tag.Tag, c.tag);
    EXPECT_EQ(tag.Prefix, c.prefix);
    EXPECT_EQ(tag.Rest, c.rest);
  }
}

TEST_F(StyleBuilderTest, SubDialogGivesTheDeclarationsOrNothing) {
  TStyleSubDialog font;
  font.Caller = TStyleSubDialog::TCaller::Font;
  font.TagText = "span";
  font.Color = "#00FF00";
  font.FontName = "Serif";
  font.FontSize = 10;
  // The handler runs in place of the user's session with the dialog, and the value it returns is
  // the dialog's result.
  Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& form = static_cast<TCSSBForm&>(dialog);
    // Called by hand so that the values of the caller are in the controls before they are read or
    // changed.
    form.FormShow();
    EXPECT_EQ(form.Book1->currentIndex(), 1);
    EXPECT_FALSE(form.TagBox->isEnabled());
    EXPECT_FALSE(form.BlockLevel->isChecked());
    EXPECT_FALSE(form.AlignChk->isEnabled());
    // Only the size is changed, from 10 to 14; colour and font name in the result must come from
    // the values given by the caller.
    form.FontSize.Spn->setValue(14);
    form.OkBtn->click();
    return dialog.result();
  });
  EXPECT_TRUE(RunStyleSubDialog(font));
  EXPECT_EQ(font.StyleText, "color: #00FF00; font-family: Serif; font-size: 14pt;");
  // An accepted run writes the new size back to the caller's field as well as into the style text.
  EXPECT_EQ(font.FontSize, 14);

  TStyleSubDialog block;
  block.AlignIndex = 3;
  Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& form = static_cast<TCSSBForm&>(dialog);
    form.FormShow();
    // The change to 4 is followed by Cancel, so the caller must still hold 3 and an empty style
    // text.
    form.AlignBox->setCurrentIndex(4);
    form.CancelBtn->click();
    return dialog.result();
  });
  EXPECT_FALSE(RunStyleSubDialog(block));
  EXPECT_EQ(block.StyleText, "");
  EXPECT_EQ(block.AlignIndex, 3);

  TStyleSubDialog object;
  object.Caller = TStyleSubDialog::TCaller::Object;
  object.TagText = "OBJECT";
  Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& form = static_cast<TCSSBForm&>(dialog);
    form.FormShow();
    EXPECT_FALSE(form.ColorEd->isEnabled());
    EXPECT_TRUE(form.Width.Spn->isEnabled());
    // The value alone is enough: it ticks the row, and the unit is already px.
    form.Width.Spn->setValue(300);
    form.OkBtn->click();
    return dialog.result();
  });
  EXPECT_TRUE(RunStyleSubDialog(object));
  EXPECT_EQ(object.StyleText, "width: 300px;");
}

TEST_F(StyleBuilderTest, EmptyListAsksBeforeGoingOn) {
  TStyleSubDialog block;
  // Only the first question gets a queued reply.
  Desktop().answers = {desktop::mrNo};
  Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& form = static_cast<TCSSBForm&>(dialog);
    form.FormShow();
    form.OkBtn->click();  // No: stays
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(form.Book1->currentIndex(), 1);
    form.OkBtn->click();  // Yes
    return dialog.result();
  });
  // Going on after the question closes the dialog, but with no declarations the run still reports
  // false.
  EXPECT_FALSE(RunStyleSubDialog(block));
  // Each of the two clicks must have asked; the size is asserted because the next line reads the
  // first message.
  ASSERT_EQ(Desktop().shown.size(), 2u);
  EXPECT_EQ(Desktop().shown[0].text, "Неверно введены параметры! Продолжить?"_w);
}

TEST_F(StyleBuilderTest, ExternalReferenceOfAProjectPageIsTheTypedText) {
  TCSSBForm form;
  form.CopyChk->hide();  // the page is a project file: the link is already relative
  form.CSSFileEd->setText("css/missing.css");
  std::string link;
  ASSERT_TRUE(form.BuildExternalLink(true, link));
  EXPECT_EQ(link, "<link rel=\"stylesheet\" href=\"css/missing.css\" type=\"text/css\" />");
  // The same path is now wrapped as an import rule instead of a link element.
  form.ImportChk->setChecked(true);
  ASSERT_TRUE(form.BuildExternalLink(true, link));
  EXPECT_EQ(link, "@import URL(css/missing.css);");
  EXPECT_TRUE(Desktop().shown.empty());
}

TEST_F(StyleBuilderTest, NoCopyForAPageWithoutFolder) {
  const std::string sheet = testenv::FreshDir("sheets") + "site.css";
  // The sheet really exists, so the refusal below can come only from the page having no folder.
  ASSERT_TRUE(WriteFileBytes(sheet, "P {}"));
  TCSSBForm form;
  form.CSSFileEd->setText(wintext::ToQt(sheet));
  std::string link;
  EXPECT_FALSE(form.BuildExternalLink(true, link));  // no active page
  ASSERT_EQ(Desktop().shown.size(), 1u);
  EXPECT_EQ(Desktop().shown[0].icon, desktop::Icon::Error);
  EXPECT_EQ(Desktop().shown[0].text, "Сначала сохраните страницу: файл копируется в её папку."_w);
  // An empty folder joined with the file name would give this path, so a copy made in spite of the
  // error would show up here.
  EXPECT_FALSE(FileExists("\\site.css"));
}

}  // namespace
