/*
 * Runs the date dialog that a click on the date combo opens and checks what the combo takes from
 * it. A test queues an answer, then clicks the combo; the dialog calls the answer instead of
 * waiting for a user, and the result code decides whether the date is taken. Inside the dialog the
 * edit and the calendar are kept in step, whichever of them changes. The layout is checked on a
 * dialog that is built directly and not run.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "bars/model/strings.h"
#include "barsext/date/datecombo.h"
#include "barsext/date/datedialog.h"
#include "barsext/date/datenavigator.h"
#include "calendar_fixture.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace barsexttest {
namespace {

// A date item showing 10 January 2024 without its day name; today is 17 January.
struct BarExtItemsDateDialog : testing::Test {
  SteppedTimers timers;
  // The date and the locale are replaced before the form and the combo are built, since members
  // are created in this order.
  TodayScope today{2024, 1, 17};
  LocaleScope locale{"de_DE"};
  barstest::ModelForm f;
  TbxBarDateCombo* combo = f.Make<TbxBarDateCombo>("Date");
  // Counts the dialogs that really ran. The expectations inside an answer check nothing if no
  // dialog opens.
  int runs = 0;
  BarExtItemsDateDialog() {
    // Answers left over from an earlier test would be used first, so the shared queue starts
    // empty.
    testenv::Desktop().Clear();
    f.manager->Fonts().SetFont(QFont(testfonts::Proportional(), 9));
    combo->SetShowDayText(false);
    combo->SetDate(D(2024, 1, 10));
  }
  // The next dialog runs `answer` and gives its result.
  void Answer(std::function<int(TbxBarDateDialog&)> answer) {
    // The answer is captured by value because it runs later, inside the click. The cast to a
    // reference throws if some other dialog comes up.
    testenv::Desktop().modalAnswers.push_back([this, answer](QDialog& dialog) {
      ++runs;
      return answer(dynamic_cast<TbxBarDateDialog&>(dialog));
    });
  }
  static void Type(TbxBarDateDialog& dialog, const char* text) {
    // Replaces the whole text in one change. Qt signals this as textChanged, not as textEdited.
    dialog.Edit().setText(QString::fromUtf8(text));
  }
};

TEST_F(BarExtItemsDateDialog, EditAndCalendarFollowEachOtherAndOKTakesTheDate) {
  Answer([](TbxBarDateDialog& dialog) {
    TbxBarDateNavigator& calendar = dialog.Navigator();
    EXPECT_EQ(dialog.windowTitle(), wintext::ToQt(BarString(TBarString::SelectDate)));
    EXPECT_EQ(dialog.Edit().text(), "10.01.24");
    EXPECT_EQ(calendar.Dates().SelStart(), D(2024, 1, 10));
    EXPECT_FALSE(calendar.IsPopup());
    Type(dialog, "24.12.2024");
    EXPECT_EQ(calendar.Dates().SelStart(), D(2024, 12, 24));
    // The calendar turns to the month of the typed date, not just to its selection.
    EXPECT_EQ(calendar.Dates().FirstDate(), D(2024, 12, 1));
    Type(dialog, "kein Datum");  // no date: the calendar keeps the last one
    EXPECT_EQ(calendar.Dates().SelStart(), D(2024, 12, 24));
    Type(dialog, "");
    // An empty text clears the selection, unlike the unreadable one above, which leaves it alone.
    EXPECT_EQ(calendar.Dates().SelStart(), bxdate::NullDate);
    // This also brings the calendar back from December to January, so that the cell clicked next
    // is on show.
    dialog.Button(1)->click();  // "Today"
    EXPECT_EQ(dialog.Edit().text(), "17.01.24");
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, CellOf(calendar, D(2024, 1, 25)));
    EXPECT_EQ(dialog.Edit().text(), "25.01.24");
    EXPECT_TRUE(dialog.OKButton().isDefault());
    return static_cast<int>(QDialog::Accepted);
  });
  combo->Click();
  // Shows that the expectations above were executed.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(combo->Date(), D(2024, 1, 25));
}

TEST_F(BarExtItemsDateDialog, ClearAndCancel) {
  Answer([](TbxBarDateDialog& dialog) {
    dialog.Button(2)->click();  // "Clear"
    // Clearing changes only the dialog's edit. The combo keeps 10 January after Cancel and becomes
    // empty after OK.
    EXPECT_EQ(dialog.Edit().text(), "");
    return static_cast<int>(QDialog::Rejected);
  });
  combo->Click();
  EXPECT_EQ(combo->Date(), D(2024, 1, 10));
  Answer([](TbxBarDateDialog& dialog) {
    dialog.Button(2)->click();
    return static_cast<int>(QDialog::Accepted);
  });
  combo->Click();
  EXPECT_EQ(combo->Text(), "");
}

TEST_F(BarExtItemsDateDialog, ADoubleClickOnADateIsOK) {
  Answer([](TbxBarDateDialog& dialog) {
    TbxBarDateNavigator& calendar = dialog.Navigator();
    const QPoint cell = CellOf(calendar, D(2024, 1, 3));
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, cell);  // a double click's first click
    // A single click only selects, so the dialog has no result yet; the double click is what
    // accepts it.
    EXPECT_EQ(dialog.result(), 0);
    QTest::mouseDClick(&calendar, Qt::LeftButton, {}, cell);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    return dialog.result();
  });
  combo->Click();
  EXPECT_EQ(combo->Date(), D(2024, 1, 3));
}

TEST_F(BarExtItemsDateDialog, DayNamesAreShownAndReadInTheEdit) {
  combo->SetShowDayText(true);
  Answer([](TbxBarDateDialog& dialog) {
    // QLocale() is the default locale, here the German one set by the fixture.
    const QString day = QLocale().dayName(3, QLocale::ShortFormat);  // 10 January: Wednesday
    EXPECT_EQ(dialog.Edit().text(), day + " 10.01.24");
    // The day name is skipped when the text is read, and the date after it may be written without
    // leading zeros.
    Type(dialog, "Fr. 5.1.2024");
    EXPECT_EQ(dialog.Navigator().Dates().SelStart(), D(2024, 1, 5));
    return static_cast<int>(QDialog::Accepted);
  });
  combo->Click();
  EXPECT_EQ(combo->Date(), D(2024, 1, 5));
}

TEST_F(BarExtItemsDateDialog, ButtonsStandInAColumnBesideTheCalendar) {
  // Set before the dialog is built, which then has no button 2 at all.
  combo->ShowClearButton = false;
  TbxBarDateDialog dialog(*combo);
  EXPECT_EQ(dialog.Button(2), nullptr);
  ASSERT_NE(dialog.Button(1), nullptr);
  const QRect edit = dialog.Edit().geometry(), calendar = dialog.Navigator().geometry();
  const QRect ok = dialog.OKButton().geometry(), cancel = dialog.CancelButton().geometry();
  const QRect today = dialog.Button(1)->geometry();
  EXPECT_EQ(edit.width(), calendar.width());
  EXPECT_GT(calendar.top(), edit.bottom());
  EXPECT_EQ(ok.top(), edit.top());
  EXPECT_GT(cancel.top(), ok.bottom());
  for (const QRect& button : {ok, cancel, today}) {
    EXPECT_GT(button.left(), calendar.right());
    EXPECT_LE(button.right(), dialog.width());
  }
  EXPECT_GT(today.top(), cancel.bottom());
  EXPECT_LT(today.bottom(), dialog.height());
  // QRect's bottom is the last row inside the rectangle, so a difference of 2 means at least one
  // free row below the calendar.
  EXPECT_GE(dialog.height() - calendar.bottom(), 2);
}

TEST_F(BarExtItemsDateDialog, NoDialogWithAnOnClickHandlerOrReadOnly) {
  // This answer must stay unused: running it would raise the count that is compared with 0 at the
  // end.
  Answer([](TbxBarDateDialog&) { return static_cast<int>(QDialog::Accepted); });
  int clicks = 0;
  combo->OnClick = [&](TbxBarItem&) { ++clicks; };
  combo->Click();
  EXPECT_EQ(clicks, 1);
  // The handler is removed so that ReadOnly alone has to keep the dialog from opening.
  combo->OnClick = nullptr;
  combo->ReadOnly = true;
  combo->Click();
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace barsexttest
