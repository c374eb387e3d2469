// The editor through Qt's accessibility interfaces, as a screen reader reads and edits it:
// editable multi-line text, its caret and selection in character offsets (a line break counts
// one), and the text-changed and caret-moved events its edits send.
#include <QAccessible>
#include <vector>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include "tests/editor/editing_fixture.h"

namespace {

// Reads and edits the code editor through Qt's accessibility interfaces and records the events it
// sends. The fixture installs Record as the update handler, which copies each event into the list
// behind Seen, and the tests compare that list with the expected events. Editor positions are a
// column and a line counted from 1, while the interfaces use offsets counted from 0, so many
// checks are conversions between the two.
struct SeenEvent {
  QAccessible::Event type;
  int position = -1;  // the caret's, or where the text changed
  QString removed;
  QString inserted;
  friend bool operator==(const SeenEvent&, const SeenEvent&) = default;
};

// Lets a failed comparison print the events in readable form.
std::ostream& operator<<(std::ostream& out, const SeenEvent& e) {
  return out << "event " << e.type << " at " << e.position << " -\"" << e.removed.toStdString()
             << "\" +\"" << e.inserted.toStdString() << "\"";
}

// The update handler is a plain function with no object to write to, so the list is static. It is
// shared by the tests and cleared before and after each one.
std::vector<SeenEvent>& Seen() {
  static std::vector<SeenEvent> events;
  return events;
}

// The type decides which class the event is cast to. Types without a case of their own are kept
// too, with position -1 and no text.
void Record(QAccessibleEvent* event) {
  SeenEvent seen{event->type(), -1, {}, {}};
  switch (event->type()) {
    case QAccessible::TextInserted: {
      auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
      seen.position = e->changePosition();
      seen.inserted = e->textInserted();
      break;
    }
    case QAccessible::TextRemoved: {
      auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
      seen.position = e->changePosition();
      seen.removed = e->textRemoved();
      break;
    }
    case QAccessible::TextUpdated: {
      auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
      seen.position = e->changePosition();
      seen.removed = e->textRemoved();
      seen.inserted = e->textInserted();
      break;
    }
    case QAccessible::TextCaretMoved:
      seen.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
      break;
    default:
      break;
  }
  Seen().push_back(seen);
}

// Switches accessibility through the platform integration, as there is no screen reader in a test
// to turn it on.
void SetAccessibilityActive(bool on) {
  QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

class CodeEditAccessibility : public EditingFixture {
 protected:
  void SetUp() override {
    previous = QAccessible::installUpdateHandler(Record);
    SetAccessibilityActive(true);
    // The lines start at offsets 0, 11, 18 and 19, and the text ends at 23. The offsets in the
    // tests follow from these.
    Load("first line\nsecond\n\nlast", {1, 1});
    iface = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(iface, nullptr);
    text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    // Drops whatever loading the text has sent, so a test sees its own edits only.
    Seen().clear();
  }
  void TearDown() override {
    SetAccessibilityActive(false);
    QAccessible::installUpdateHandler(previous);
    Seen().clear();
  }
  // The text events seen, without the caret and selection ones.
  std::vector<SeenEvent> TextEvents() const {
    std::vector<SeenEvent> events;
    for (const SeenEvent& e : Seen())
      if (e.type != QAccessible::TextCaretMoved && e.type != QAccessible::TextSelectionChanged)
        events.push_back(e);
    return events;
  }
  // Searches from the end because an edit may report the caret more than once, and the last place
  // counts. Returns -1 when there was no such event.
  int LastCaretEvent() const {
    for (auto e = Seen().rbegin(); e != Seen().rend(); ++e)
      if (e->type == QAccessible::TextCaretMoved) return e->position;
    return -1;
  }

  QAccessible::UpdateHandler previous = nullptr;
  QAccessibleInterface* iface = nullptr;
  QAccessibleTextInterface* text = nullptr;
};

TEST_F(CodeEditAccessibility, ReadsAsEditableMultiLineTextWithItsCaretAndSelection) {
  EXPECT_EQ(iface->role(), QAccessible::EditableText);
  EXPECT_TRUE(iface->state().editable);
  EXPECT_TRUE(iface->state().multiLine);
  EXPECT_NE(iface->editableTextInterface(), nullptr);
  EXPECT_EQ(iface->text(QAccessible::Value), "first line\nsecond\n\nlast");
  EXPECT_EQ(text->characterCount(), 23);
  // The end offset is exclusive: 6 to 13 gives seven characters, the break among them. An end past
  // the text, as 99 below, is cut to its length.
  EXPECT_EQ(text->text(6, 13), "line\nse");
  EXPECT_EQ(text->text(17, 23), "\n\nlast");
  EXPECT_EQ(text->text(20, 99), "ast");

  edit.SetCaretXY({3, 2});
  EXPECT_EQ(text->cursorPosition(), 13);
  EXPECT_EQ(text->selectionCount(), 0);
  edit.SetCaretAndSelection({2, 4}, {7, 1}, {2, 4});
  int start = -1, end = -1;
  ASSERT_EQ(text->selectionCount(), 1);
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(6, 20));
  EXPECT_EQ(text->cursorPosition(), 20);

  // A caret past its line's end reads as the line's end.
  edit.SetOptions(edit.Options() | eoScrollPastEol);
  edit.SetCaretXY({30, 2});
  EXPECT_EQ(text->cursorPosition(), 17);

  text->setCursorPosition(12);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{2, 2}));
  text->setSelection(0, 11, 17);
  EXPECT_EQ(edit.GetSelText(), "second");
  // Only the selection goes, not its text: "second" is still read below.
  text->removeSelection(0);
  EXPECT_FALSE(edit.SelAvail());

  EXPECT_EQ(text->textAtOffset(14, QAccessible::LineBoundary, &start, &end), "second\n");
  // A line's range includes its break, so it ends where the next line starts. The last line has
  // none.
  EXPECT_EQ(std::pair(start, end), std::pair(11, 18));
  EXPECT_EQ(text->textAtOffset(21, QAccessible::LineBoundary, &start, &end), "last");
}

TEST_F(CodeEditAccessibility, EditsThroughItsEditableTextInterface) {
  QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
  editable->insertText(6, "new\n");
  EXPECT_EQ(FromCrLf(edit.GetText()), "first new\nline\nsecond\n\nlast");
  editable->replaceText(0, 5, "1st");
  // The text now begins "1st new\n", so 4 to 8 covers "new" and its break.
  editable->deleteText(4, 8);
  EXPECT_EQ(FromCrLf(edit.GetText()), "1st line\nsecond\n\nlast");
  edit.SetReadOnly(true);
  EXPECT_FALSE(iface->state().editable);
  editable->deleteText(0, 3);
  EXPECT_EQ(FromCrLf(edit.GetText()), "1st line\nsecond\n\nlast");
}

TEST_F(CodeEditAccessibility, EditsSendTheTextTheyChangedAndWhereTheCaretWent) {
  struct Case {
    const char* what;
    TBufferCoord caret;
    TCodeEditorCommand command;
    char aChar;
    SeenEvent expected;
    int caretAfter;
  };
  const Case cases[] = {
      {"typing", {3, 2}, ecChar, 'x', {QAccessible::TextInserted, 13, "", "x"}, 14},
      {"a line break", {3, 2}, ecLineBreak, 0, {QAccessible::TextInserted, 13, "", "\n"}, 14},
      {"joining lines", {1, 2}, ecDeleteLastChar, 0, {QAccessible::TextRemoved, 10, "\n", ""}, 10},
      {"deleting", {1, 4}, ecDeleteChar, 0, {QAccessible::TextRemoved, 19, "l", ""}, 19},
      {"joining the last line",
       {1, 4},
       ecDeleteLastChar,
       0,
       {QAccessible::TextRemoved, 18, "\n", ""},
       18},
      {"a break at the end", {5, 4}, ecLineBreak, 0, {QAccessible::TextInserted, 23, "", "\n"}, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same text, so its offsets do not depend on the case before.
    Load("first line\nsecond\n\nlast", c.caret);
    Seen().clear();
    Run(c.command, c.aChar);
    EXPECT_EQ(TextEvents(), std::vector<SeenEvent>{c.expected});
    EXPECT_EQ(LastCaretEvent(), c.caretAfter);
    EXPECT_EQ(text->cursorPosition(), c.caretAfter);
  }

  // A selection typed over: the old text goes, the new one comes, in one event.
  Load("first line\nsecond\n\nlast", {11, 1}, {7, 1});
  Seen().clear();
  Run(ecChar, 'L');
  EXPECT_EQ(TextEvents(), (std::vector<SeenEvent>{{QAccessible::TextUpdated, 6, "line", "L"}}));

  // A whole new text: its length of old characters, and the new text.
  Seen().clear();
  edit.SetText("ab\r\ncd");
  // Stops the test here if nothing was sent, since back() needs an element.
  ASSERT_FALSE(TextEvents().empty());
  EXPECT_EQ(TextEvents().back().inserted, "ab\ncd");
  EXPECT_EQ(TextEvents().back().removed.size(), 20);  // "first L\nsecond\n\nlast"

  // Moving the caret by the keyboard's commands: "ab\nc|d".
  Seen().clear();
  edit.SetCaretXY({1, 2});
  Run(ecRight);
  EXPECT_EQ(LastCaretEvent(), 4);
}

TEST_F(CodeEditAccessibility, SendsNothingWhileNobodyListens) {
  SetAccessibilityActive(false);
  Seen().clear();
  Run(ecChar, 'x');
  Run(ecRight);
  EXPECT_TRUE(Seen().empty());
  // Listening again, the first edit reports exactly.
  SetAccessibilityActive(true);
  // The x typed unheard is already in the text. The event for y must carry only y at offset 0,
  // with nothing left over from x.
  edit.SetCaretXY({1, 1});
  Seen().clear();
  Run(ecChar, 'y');
  EXPECT_EQ(TextEvents(), (std::vector<SeenEvent>{{QAccessible::TextInserted, 0, "", "y"}}));
}

}  // namespace
