// The Toolbars page: which bars it lists and selects, the buttons each bar allows, toggling,
// deleting, and the name dialog of new and renamed bars.
#include <QLineEdit>
#include <QPushButton>

#include "barsext/customize/namedialog.h"
#include "barsext/customize/toolbarchecklist.h"
#include "barsext/customize/toolbarspage.h"
#include "look/resstrings.h"
#include "tests/barsext/customizingform_fixture.h"
#include "tests/support/test_env.h"

namespace {

using barsexttest::CustomizingFormTest;

// Helpers that reduce the page to plain values: the captions listed, the caption selected and the
// state of the three buttons. A test can then compare the whole state in one expectation.
class CustomizingFormToolbars : public CustomizingFormTest {
 protected:
  // Takes the captions from the bars behind the rows, in row order.
  static std::vector<std::string> Listed(const TbxToolbarsPage& page) {
    std::vector<std::string> captions;
    for (int row = 0; row < page.List().count(); ++row)
      captions.push_back(page.List().BarAt(row)->Caption());
    return captions;
  }
  static std::string Selected(const TbxToolbarsPage& page) {
    // An empty selection has row -1, for which BarAt is expected to give null; the result is then
    // an empty string.
    const TbxBar* bar = page.List().BarAt(page.List().currentRow());
    return bar ? bar->Caption() : "";
  }
  static std::vector<bool> Buttons(const TbxToolbarsPage& page) {
    // The order is rename, delete, reset, and the expected lists in the tests follow it.
    return {page.RenameButton().isEnabled(), page.DeleteButton().isEnabled(),
            page.ResetButton().isEnabled()};
  }
  // The next name dialog gets `name` typed and OK pressed; the dialog's result is recorded.
  void AnswerName(const std::string& name, std::vector<int>* results = nullptr) {
    // Call this before the action that opens the dialog, because the dialog is modal and the
    // queued answer runs while it is open. The name is captured by value, since the answer runs
    // after this call has returned; the results vector must still exist then.
    testenv::Desktop().modalAnswers.push_back([name, results](QDialog& dialog) {
      auto& nameDialog = dynamic_cast<TbxBarNameEd&>(dialog);
      nameDialog.NameEdit().setText(wintext::ToQt(name));
      nameDialog.accept();
      // accept() can refuse the name. The dialog's result then stays Rejected, so the recorded
      // value tells whether the name was taken.
      if (results) results->push_back(dialog.result());
      return dialog.result();
    });
  }
};

TEST_F(CustomizingFormToolbars, ListsAllButHiddenBarsAndSelectsTheFirstVisibleOne) {
  // Hidden and not visible are different states. A hidden bar is missing from the list even if it
  // is visible, while a closed bar is listed but passed over by the initial selection.
  UserBar("Hidden one").Hidden = true;
  UserBar("Hidden two", false).Hidden = true;
  UserBar("Closed", false);
  UserBar("Shown");
  UserBar("Also shown");
  const TbxToolbarsPage& page = Open().Toolbars();
  EXPECT_EQ(Listed(page), (std::vector<std::string>{"Closed", "Shown", "Also shown"}));
  EXPECT_EQ(Selected(page), "Shown");
}

TEST_F(CustomizingFormToolbars, OnlyUserBarsRenameAndDeleteOnlyDesignBarsWithAllowResetReset) {
  QWidget designForm;
  // The bars added inside the callback count as design bars, and the one added after it as the
  // user's.
  TbxBarManager* design = TbxBarManager::CreateFromDesign(&designForm, [](TbxBarManager& m) {
    for (const char* name : {"Resettable", "Fixed"}) {
      TbxBar* bar = m.Bars().Add();
      bar->SetName(name);
      bar->SetCaption(name);
      bar->SetVisible(true);
    }
    m.Bars().Items(1)->AllowReset = false;
  });
  TbxBar* user = design->Bars().Add();
  user->SetCaption("Mine");
  design->SetCustomizing(true);
  TbxToolbarsPage& page = formHost.Form()->Toolbars();
  // Rows 0 and 1 are the design bars, of which the second has AllowReset off, and row 2 is the
  // user's bar.
  const struct {
    int row;
    std::vector<bool> renameDeleteReset;
  } cases[] = {{0, {false, false, true}}, {1, {false, false, false}}, {2, {true, true, false}}};
  for (const auto& c : cases) {
    page.List().setCurrentRow(c.row);
    EXPECT_EQ(Buttons(page), c.renameDeleteReset) << c.row;
  }
  // A user bar that cannot be closed cannot be deleted.
  user->AllowClose = false;
  // AllowClose is assigned directly, so the page is asked to work out its buttons again.
  page.UpdateBarButtons();
  EXPECT_EQ(Buttons(page), (std::vector<bool>{true, false, false}));
  design->SetCustomizing(false);
}

TEST_F(CustomizingFormToolbars, DeletingTheLastEntrySelectsTheNewLastAndTheOnlyOneLeavesNone) {
  UserBar("One");
  UserBar("Two");
  TbxToolbarsPage& page = Open().Toolbars();
  // Row 1 is the last of two. Once it is deleted that index lies past the end, so the selection
  // has to move to row 0.
  page.List().setCurrentRow(1);
  testenv::Desktop().answers = {desktop::mrOk};
  page.DeleteBar();
  EXPECT_EQ(Listed(page), (std::vector<std::string>{"One"}));
  EXPECT_EQ(Selected(page), "One");
  EXPECT_EQ(manager->Bars().Count(), 1);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_NE(testenv::Desktop().shown[0].text.find("'Two'"), std::string::npos);

  // A cancelled question must leave the bar in place, so that the next answer still has one to
  // delete.
  testenv::Desktop().answers = {desktop::mrCancel};
  page.DeleteBar();
  EXPECT_EQ(manager->Bars().Count(), 1);
  testenv::Desktop().answers = {desktop::mrOk};
  page.DeleteBar();
  EXPECT_EQ(page.List().count(), 0);
  EXPECT_EQ(page.List().currentRow(), -1);
  EXPECT_EQ(manager->Bars().Count(), 0);
  EXPECT_EQ(Buttons(page), (std::vector<bool>{false, false, false}));
}

TEST_F(CustomizingFormToolbars, ABarChangedOrFreedByTheProgramChangesItsEntry) {
  UserBar("One");
  TbxBar& two = UserBar("Two");
  UserBar("Three");
  TbxToolbarsPage& page = Open().Toolbars();
  page.List().setCurrentRow(1);
  page.UpdateBarButtons();
  ASSERT_TRUE(page.DeleteButton().isEnabled());

  two.SetCaption("Renamed");
  EXPECT_EQ(Listed(page), (std::vector<std::string>{"One", "Renamed", "Three"}));
  // No update call follows: the open page has to notice the change to the bar by itself.
  two.SetIsMainMenu(true);  // a main menu cannot close
  EXPECT_FALSE(page.DeleteButton().isEnabled());
  // The bar is deleted through the manager, not the page. The list must drop its row at once, or
  // the row would keep referring to a bar that no longer exists.
  manager->Bars().Delete(2);
  ASSERT_EQ(page.List().count(), 2);
  EXPECT_EQ(Listed(page), (std::vector<std::string>{"One", "Renamed"}));
}

TEST_F(CustomizingFormToolbars, TheCheckBoxTogglesABarThatCanCloseAndOnlyThat) {
  TbxBar& free = UserBar("Free");
  TbxBar& fixed = UserBar("Fixed");
  fixed.AllowClose = false;
  TbxToolbarCheckList& list = Open().Toolbars().List();
  // The offset counts from the top left of the row's check square: {4, 4} falls inside it, and an
  // x of its width plus 20 falls to its right, on the caption. Clicks go to the viewport because
  // that is the widget in which an item view receives mouse events.
  const auto press = [&](int row, QPoint offset) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.CheckSquare(row).topLeft() + offset);
  };
  press(0, {4, 4});
  EXPECT_FALSE(free.Visible());
  press(0, {list.CheckSquare(0).width() + 20, 4});  // on the caption: selects only
  EXPECT_FALSE(free.Visible());
  // The key acts on the current row, which the click on the caption has just made row 0.
  QTest::keyClick(&list, Qt::Key_Space);
  EXPECT_TRUE(free.Visible());
  press(1, {4, 4});
  EXPECT_TRUE(fixed.Visible());
}

TEST_F(CustomizingFormToolbars, NewAsksANameAndFloatsTheBarBesideTheForm) {
  UserBar("Shown");
  TbxToolbarsPage& page = Open().Toolbars();
  // A fixed work area replaces the screen's, so the bar's position does not depend on the machine
  // running the test.
  page.WorkArea = [](QPoint) { return QRect(0, 0, 1000, 700); };
  std::string proposed;
  testenv::Desktop().modalAnswers.push_back([&proposed](QDialog& dialog) {
    auto& nameDialog = dynamic_cast<TbxBarNameEd&>(dialog);
    proposed = nameDialog.Name();
    nameDialog.NameEdit().setText("Mine");
    nameDialog.accept();
    return dialog.result();
  });
  page.NewBar();
  EXPECT_EQ(proposed, "Custom 1");
  TbxBar* bar = manager->BarByCaption("Mine");
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->DockingStyle(), dsNone);
  const QRect frame = formHost.Form()->frameGeometry();
  // The real frame of the form is not known in advance, so the expected point comes from the same
  // function. The next test checks that function against fixed numbers.
  EXPECT_EQ(QPoint(bar->FloatLeft, bar->FloatTop),
            NewBarFloatPosition(frame, QRect(0, 0, 1000, 700)));
  EXPECT_EQ(Selected(page), "Mine");
  EXPECT_EQ(Buttons(page), (std::vector<bool>{true, true, false}));

  // A rejected dialog must not leave a bar behind: the count stays at 2, for "Shown" and "Mine".
  testenv::Desktop().modalAnswers.push_back([](QDialog&) { return QDialog::Rejected; });
  page.NewBar();
  EXPECT_EQ(manager->Bars().Count(), 2);
}

TEST_F(CustomizingFormToolbars, ANewBarGoesLeftOfTheFormUnlessThatLeavesTheWorkArea) {
  const QRect work(100, 50, 1000, 700);
  // Worked through: 400 - 50 = 350 is inside the area. 120 - 50 = 70 is left of 100, so the bar
  // goes to 120 + 366 + 10 = 496. A top of 10 is above 50, so it becomes 50 + 10 = 60.
  const struct {
    QRect form;
    QPoint expected;
  } cases[] = {
      {{400, 200, 366, 310}, {350, 200}},  // beside, at the form's top
      {{120, 200, 366, 310}, {496, 200}},  // 50 to the left leaves the area: to the right
      {{400, 10, 366, 310}, {350, 60}},    // above the area: 10 below its top
  };
  for (const auto& c : cases) EXPECT_EQ(NewBarFloatPosition(c.form, work), c.expected);
}

TEST_F(CustomizingFormToolbars, ADuplicateNameKeepsTheDialogOpenWithTheRussianMessage) {
  const std::string message = "A toolbar named '%s' already exists. Type another name.";
  // The table is keyed by the untranslated text with its %s still in place, so translation has to
  // happen before the name is filled in.
  SetResStringTranslation(
      {message}, {std::string("Панель инструментов '%s' уже есть. Введите другое имя.")});
  UserBar("Taken");
  TbxToolbarsPage& page = Open().Toolbars();
  std::vector<int> results;
  // One dialog gets both names. The first accept() is refused with a message and leaves the dialog
  // usable, so the second can succeed without opening it again.
  testenv::Desktop().modalAnswers.push_back([&results](QDialog& dialog) {
    auto& nameDialog = dynamic_cast<TbxBarNameEd&>(dialog);
    nameDialog.NameEdit().setText("Taken");
    nameDialog.accept();
    results.push_back(dialog.result());
    nameDialog.NameEdit().setText("Free");
    nameDialog.accept();
    results.push_back(dialog.result());
    return dialog.result();
  });
  page.NewBar();
  // The translation table is shared by the whole program. It is cleared before the checks because
  // a failing ASSERT leaves the test at once.
  SetResStringTranslation({}, {});
  EXPECT_EQ(results, (std::vector<int>{QDialog::Rejected, QDialog::Accepted}));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            std::string("Панель инструментов 'Taken' уже есть. Введите другое имя."));
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Error);
  EXPECT_TRUE(manager->BarByCaption("Free"));
}

TEST_F(CustomizingFormToolbars, RenamingABarToItsOwnCaptionIsAcceptedAndToAnotherRefused) {
  UserBar("Other");
  TbxBar& mine = UserBar("Mine");
  TbxToolbarsPage& page = Open().Toolbars();
  page.List().setCurrentRow(1);
  std::vector<int> results;
  // The check for duplicates has to skip the bar being renamed, or confirming its unchanged name
  // would be refused.
  AnswerName("Mine", &results);
  page.RenameBar();
  AnswerName("Other", &results);
  page.RenameBar();
  EXPECT_EQ(results, (std::vector<int>{QDialog::Accepted, QDialog::Rejected}));
  EXPECT_EQ(mine.Caption(), "Mine");
  AnswerName("Renamed");
  page.RenameBar();
  EXPECT_EQ(mine.Caption(), "Renamed");
  // The row's own text is checked as well as the bar's caption, since the list keeps a copy of it.
  EXPECT_EQ(page.List().item(1)->text(), "Renamed");
  EXPECT_EQ(Selected(page), "Renamed");
}

TEST_F(CustomizingFormToolbars, TheNameDialogsOKIsDisabledWhileTheNameIsEmpty) {
  // The dialog is built directly and never run modally, so the button's state can be read after
  // each change of the text.
  TbxBarNameEd dialog(*manager, nullptr, TbxBarNameEd::nmAdd, "", QFont(), nullptr);
  EXPECT_FALSE(dialog.OKButton().isEnabled());
  dialog.NameEdit().setText("A");
  EXPECT_TRUE(dialog.OKButton().isEnabled());
  dialog.NameEdit().clear();
  EXPECT_FALSE(dialog.OKButton().isEnabled());
}

}  // namespace
