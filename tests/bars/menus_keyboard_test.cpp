// The keyboard reaches the bars from the focused editor: the menu key, navigation in menu mode,
// accelerators and short cuts.
#include <QInputMethodEvent>
#include <stdexcept>

#include "bars/keys/barhooks.h"
#include "tests/bars/menus_form.h"

namespace barstest {
namespace {

// Sends key events to the focused editor and checks where they end up: in the head of the active
// bar chain, in the click counts, or in the editor's text and caret. The editor stays the target
// even while a menu is open, so a key meant for the menus has to be taken before the editor acts
// on it. Tests that hold Alt over other keys send its press and release apart through Key or
// WithAlt; the rest mostly use Tap.
constexpr TShortCut kCtrlB = scCtrl | 'B';
constexpr TShortCut kCtrlS = scCtrl | 'S';

// A main menu bar of four menus (two with the accelerator Ф, the second one beginning a group;
// the first two with commands, a group in the first) and a toolbar of two buttons, one with a
// short cut.
class BarMenusKeyboard : public MenusForm {
 protected:
  void SetUp() override {
    MenusForm::SetUp();
    TbxBar& menu = AddBar("Главное меню", true);
    TbxBarItemLinks& file = AddSubItem(menu.ItemLinks(), "&Файл").ItemLinks();
    AddButton(file, "&Сохранить", kCtrlS);
    AddButton(file, "В&ыход");
    file.Items(1)->SetBeginGroup(true);
    AddButton(AddSubItem(menu.ItemLinks(), "&Правка").ItemLinks(), "&Копировать");
    AddSubItem(menu.ItemLinks(), "&Формат");
    menu.ItemLinks().Items(2)->SetBeginGroup(true);
    AddSubItem(menu.ItemLinks(), "&Вид");
    menuBar = &Show(menu);
    TbxBar& standard = AddBar("Стандартная");
    AddButton(standard.ItemLinks(), "&Жирный", kCtrlB);
    AddButton(standard.ItemLinks(), "&Курсив");
    Show(standard);
    // The caret stands at position 5, after the five letters, so a Left or Home that slipped
    // through to the editor would move it and show in the tests.
    editor->moveCursor(QTextCursor::End);
  }
  // True while the menu bar itself is the chain's head. Once a menu is open its window is the head
  // and this is false, though the keys still go to the menus.
  bool InMenuMode() const { return ActiveBarControl() == menuBar; }

  TbxBarControl* menuBar = nullptr;
};

TEST_F(BarMenusKeyboard, AltAloneSelectsTheFirstMenuAndEscapeGivesTheEditorItsCaretBack) {
  Tap(Qt::Key_Alt);
  ASSERT_TRUE(InMenuMode());
  EXPECT_EQ(Selected(), "&Файл");
  EXPECT_EQ(editor->toPlainText(), "Текст") << "the menu key reaches no editor";

  Tap(Qt::Key_Escape);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(editor->hasFocus());
  // A typed letter proves more than the focus does: the keys reach the editor again, and the caret
  // is still at the end.
  Tap(Qt::Key_X, {}, "x");
  EXPECT_EQ(editor->toPlainText(), "Текстx");
}

TEST_F(BarMenusKeyboard, AltWithAnotherKeyOrWhileComposingLeavesTheMenusAlone) {
  Key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  // No caption here has Q as its accelerator, nor Й, the letter on the same key in the Russian
  // layout, so nothing can answer Alt+Q.
  Tap(Qt::Key_Q, Qt::AltModifier, "q");
  Key(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  EXPECT_EQ(ActiveBarControl(), nullptr) << "Alt+Q";

  Key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  // Alt goes up while Shift is still down, the order in which a user may switch layouts. Alt was
  // not pressed alone, so its release must not enter menu mode.
  Key(QEvent::KeyPress, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
  Key(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier | Qt::ShiftModifier);
  Key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_EQ(ActiveBarControl(), nullptr) << "Alt+Shift";

  // Preedit text without a commit starts a composition; the later event, with a commit string and
  // no preedit text, ends it.
  QInputMethodEvent composing("ж", {});
  QApplication::sendEvent(editor, &composing);
  Tap(Qt::Key_Alt);
  EXPECT_EQ(ActiveBarControl(), nullptr) << "while an input method composes";
  QInputMethodEvent committed;
  committed.setCommitString("ж");
  QApplication::sendEvent(editor, &committed);
  Tap(Qt::Key_Alt);
  EXPECT_TRUE(InMenuMode()) << "after the composition ends";
}

TEST_F(BarMenusKeyboard, F10OpensTheMenuBarOnlyWhileTheManagerUsesIt) {
  const struct {
    bool useF10;
    Qt::KeyboardModifiers modifiers;
    bool menuMode;
  } cases[] = {
      {true, {}, true},
      {true, Qt::ShiftModifier, false},
      {false, {}, false},
  };
  for (const auto& c : cases) {
    manager->Options.UseF10ForMenu = c.useF10;
    Tap(Qt::Key_F10, c.modifiers);
    EXPECT_EQ(InMenuMode(), c.menuMode) << c.useF10 << " " << c.modifiers;
    // Leaves menu mode, so that the next case starts from the editor and a mode left over can't
    // pass for its result.
    if (ActiveBarControl()) Tap(Qt::Key_Escape);
  }
}

TEST_F(BarMenusKeyboard, ArrowsMoveAcrossTheMenuBarOverGroupSeparatorsAndWrap) {
  Tap(Qt::Key_Alt);
  // One walk, each step starting where the last one ended. The fourth Right wraps from the last
  // title to the first and the Left after it wraps back; the third title, which begins a group, is
  // reached like the others.
  const struct {
    int key;
    const char* selected;
  } steps[] = {
      {Qt::Key_Right, "&Правка"}, {Qt::Key_Right, "&Формат"}, {Qt::Key_Right, "&Вид"},
      {Qt::Key_Right, "&Файл"},   {Qt::Key_Left, "&Вид"},     {Qt::Key_Home, "&Файл"},
      {Qt::Key_End, "&Вид"},
  };
  for (const auto& step : steps) {
    Tap(step.key);
    EXPECT_EQ(Selected(), step.selected) << step.key;
  }
  EXPECT_EQ(editor->textCursor().position(), 5) << "the arrows reach no editor";
}

TEST_F(BarMenusKeyboard, ArrowsOpenMoveBetweenAndCloseMenus) {
  Tap(Qt::Key_Alt);
  // One walk again. Down opens the menu at its first item, and Down and Up wrap at its ends. Right
  // on an item without a sub-menu opens the next title's menu, and Left comes back to the first
  // item, not to the one selected before. The first Escape closes the menu onto its title, the
  // second leaves menu mode.
  const struct {
    int key;
    const char* selected;
    bool menuOpen;
  } steps[] = {
      {Qt::Key_Down, "&Сохранить", true},   {Qt::Key_Down, "В&ыход", true},
      {Qt::Key_Down, "&Сохранить", true},   {Qt::Key_Up, "В&ыход", true},
      {Qt::Key_Right, "&Копировать", true}, {Qt::Key_Left, "&Сохранить", true},
      {Qt::Key_Escape, "&Файл", false},     {Qt::Key_Escape, "", false},
  };
  for (const auto& step : steps) {
    Tap(step.key);
    EXPECT_EQ(Selected(), step.selected) << step.key;
    // The head is tested for null first, as after the last Escape there is no chain.
    EXPECT_EQ(ActiveBarControl() && ActiveBarControl()->IsMenuWindow(), step.menuOpen) << step.key;
  }
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(editor->textCursor().position(), 5);
}

// Right on a disabled sub-menu opens nothing and goes on to the next title, as on any other item.
using WholeBarMenusKeyboard = BarMenusKeyboard;
TEST_F(WholeBarMenusKeyboard, RightOnADisabledSubMenuMovesToTheNextTitle) {
  TbxBarItemLinks& file =
      static_cast<TbxBarSubItem*>(menuBar->Bar().ItemLinks().Items(0)->Item())->ItemLinks();
  TbxBarSubItem& recent = AddSubItem(file, "&Недавние");
  AddButton(recent.ItemLinks(), "Первый");
  recent.SetEnabled(false);
  Tap(Qt::Key_Alt);
  Tap(Qt::Key_Down);
  // Down has selected the first item, so Up wraps to the last one, the sub-menu just added. Being
  // disabled does not keep it from being selected.
  Tap(Qt::Key_Up);
  ASSERT_EQ(Selected(), "&Недавние");
  Tap(Qt::Key_Right);
  EXPECT_EQ(Selected(), "&Копировать");
  EXPECT_TRUE(ActiveBarControl() && ActiveBarControl()->IsMenuWindow());
  Tap(Qt::Key_Escape);
  Tap(Qt::Key_Escape);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(BarMenusKeyboard, EnterInAMenuRunsTheCommandAndClosesTheChain) {
  Tap(Qt::Key_Alt);
  Tap(Qt::Key_Down);
  // If the editor got this key too, its text would gain a line break.
  Tap(Qt::Key_Return);
  EXPECT_EQ(clicks["&Сохранить"], 1);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(editor->toPlainText(), "Текст");
}

TEST_F(BarMenusKeyboard, ADoubledAcceleratorSelectsEachInTurnWithoutOpening) {
  Key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  for (const char* selected : {"&Файл", "&Формат", "&Файл"}) {
    // 0x0424 is the letter Ф, which Qt uses as the key's code. Titles 0 and 2 share it, so the
    // three taps select 0, 2 and 0 again.
    Tap(0x0424, Qt::AltModifier, "ф");
    ASSERT_TRUE(InMenuMode());
    EXPECT_EQ(Selected(), selected);
  }
  EXPECT_FALSE(ControlOf(menuBar->Bar(), 0)->GetOpenedSubMenu());
  EXPECT_FALSE(ControlOf(menuBar->Bar(), 2)->GetOpenedSubMenu());
  // Alt was held for the accelerators, so its release is not that of a lone Alt and changes
  // nothing. The next press of Alt already leaves the mode; if its release then counted as a lone
  // Alt, the menus would come straight back.
  Key(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  EXPECT_TRUE(InMenuMode()) << "releasing Alt keeps menu mode";
  Key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  EXPECT_EQ(ActiveBarControl(), nullptr) << "Alt again leaves it";
  Key(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  EXPECT_EQ(ActiveBarControl(), nullptr) << "and its release enters it no more";
  EXPECT_EQ(editor->toPlainText(), "Текст");
}

TEST_F(BarMenusKeyboard, AUniqueAcceleratorRunsItsCommandInEitherLayout) {
  // The key of Ж types ";" in the Latin layout: its code finds the caption.
  const struct {
    int key;
    const char* text;
  } layouts[] = {{0x0416, "ж"}, {Qt::Key_Semicolon, ";"}};
  for (const auto& layout : layouts) {
    // Cleared for each layout, so that a count of 1 means this layout ran the command, once.
    clicks.clear();
    WithAlt({{layout.key, QString::fromUtf8(layout.text)}});
    EXPECT_EQ(clicks["&Жирный"], 1) << layout.text;
    EXPECT_EQ(ActiveBarControl(), nullptr);
    EXPECT_TRUE(editor->hasFocus());
  }
  EXPECT_EQ(editor->toPlainText(), "Текст");
}

TEST_F(BarMenusKeyboard, AltWithAMenusOwnLetterOpensTheMenuInEitherLayout) {
  // The key of П types "g" in the Latin layout.
  const struct {
    int key;
    const char* text;
  } layouts[] = {{0x041F, "п"}, {Qt::Key_G, "g"}};
  for (const auto& layout : layouts) {
    WithAlt({{layout.key, QString::fromUtf8(layout.text)}});
    const TbxBarItemControl* edit = ControlOf(menuBar->Bar(), 1);
    ASSERT_TRUE(edit->GetOpenedSubMenu()) << layout.text;
    // The opened menu itself has to be the chain's head, or the keys that follow would go to the
    // menu bar.
    EXPECT_EQ(static_cast<QWidget*>(ActiveBarControl()), edit->GetOpenedSubMenu()) << layout.text;
    EXPECT_EQ(Selected(), "&Копировать") << layout.text;
    EXPECT_EQ(clicks["&Копировать"], 0) << "the menu opens, nothing in it runs";
    // The first Escape closes the menu, the second leaves the bar, so the second layout starts
    // from the editor.
    Tap(Qt::Key_Escape);
    Tap(Qt::Key_Escape);
    ASSERT_EQ(ActiveBarControl(), nullptr);
  }
  EXPECT_EQ(editor->toPlainText(), "Текст");
}

TEST_F(BarMenusKeyboard, ShortCutsRunFromTheEditorOnShownBarsOnly) {
  // Never passed to Show, so this bar stays hidden while its button holds a short cut like the
  // others.
  TbxBar& hidden = AddBar("Скрытая");
  AddButton(hidden.ItemLinks(), "&Скрытая", scCtrl | 'H');
  TbxBar& floating = AddBar("Плавающая", false, dsNone);
  AddButton(floating.ItemLinks(), "&Плавающая", scCtrl | 'J');
  Show(floating);

  Tap(Qt::Key_B, Qt::ControlModifier);
  Tap(Qt::Key_S, Qt::ControlModifier);
  Tap(Qt::Key_H, Qt::ControlModifier);
  Tap(Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(clicks["&Жирный"], 1);
  EXPECT_EQ(clicks["&Сохранить"], 1) << "a command inside a menu";
  EXPECT_EQ(clicks["&Скрытая"], 0) << "a hidden toolbar";
  EXPECT_EQ(clicks["&Плавающая"], 1) << "a floating toolbar";
  // Cyrillic layout: Ctrl with the key of И is Ctrl+B.
  Tap(0x0418, Qt::ControlModifier, "и");
  EXPECT_EQ(clicks["&Жирный"], 2);
}

TEST_F(BarMenusKeyboard, TheMainMenuTakesAShortCutBeforeTheToolbars) {
  // Both commands have Ctrl+S. The press must run one of them and not the other, so the second
  // count matters as much as the first.
  TbxBar& other = AddBar("Другая");
  AddButton(other.ItemLinks(), "Тоже сохранить", kCtrlS);
  Show(other);
  Tap(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(clicks["&Сохранить"], 1);
  EXPECT_EQ(clicks["Тоже сохранить"], 0);
}

TEST_F(BarMenusKeyboard, AnotherFormUsesTheMainFormsBarsOnlyWhenTheManagerAllowsIt) {
  // The tool window is a child of the form but lives on the stack: it is destroyed at the end of
  // the test, before TearDown deletes the form, and so leaves the form's children in time.
  QWidget tool(form.get(), Qt::Tool);
  auto* toolEditor = new QPlainTextEdit(&tool);
  tool.show();
  for (bool allow : {false, true}) {
    clicks.clear();
    manager->Options.AllowCallFromAnotherForm = allow;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
    // Sent straight to the second editor, as Tap would send it to the form's own. It needs no
    // focus for that.
    QApplication::sendEvent(toolEditor, &press);
    EXPECT_EQ(clicks["&Жирный"], allow ? 1 : 0) << allow;
  }
}

TEST_F(BarMenusKeyboard, AFailingCommandLeavesNoMenuOpenAndTheKeysWorking) {
  auto* edit = static_cast<TbxBarSubItem*>(menuBar->Bar().ItemLinks().Items(1)->Item());
  // Throws when the menu is about to open. The exception must come out through sendEvent to the
  // caller, with the chain already closed by then.
  edit->OnPopup = [](TbxBarItem&) { throw std::runtime_error("popup failed"); };
  Tap(Qt::Key_Alt);
  Tap(Qt::Key_Right);
  ASSERT_EQ(Selected(), "&Правка");
  EXPECT_THROW(Key(QEvent::KeyPress, Qt::Key_Down), std::runtime_error);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(editor->hasFocus());
  Key(QEvent::KeyRelease, Qt::Key_Down);
  EXPECT_EQ(editor->textCursor().position(), 5) << "the failed key's release is the chain's";

  Tap(Qt::Key_Alt);
  EXPECT_TRUE(InMenuMode()) << "the menu key still works";
}

// Uses no fixture, since MenusForm makes a manager of its own and the count has to start at 0. The
// first manager is deleted first, which shows that the hooks depend on how many managers are left
// and not on the one that installed them.
TEST(BarMenusHooks, TheFirstManagerInstallsTheHooksAndTheLastRemovesThem) {
  ASSERT_EQ(barmanagers::Count(), 0);
  EXPECT_FALSE(barhooks::Installed());
  QWidget first, second;
  auto* a = new TbxBarManager(&first);
  EXPECT_TRUE(barhooks::Installed());
  auto* b = new TbxBarManager(&second);
  delete a;
  EXPECT_TRUE(barhooks::Installed());
  delete b;
  EXPECT_FALSE(barhooks::Installed());
}

}  // namespace
}  // namespace barstest
