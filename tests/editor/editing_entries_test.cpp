// The control's entries from Qt: a failure inside them never leaves them and gives the text
// back; which keys type text; Enter and Esc in a dialog.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "tests/editor/input_fixture.h"

namespace {

// Sends key, mouse and wheel events to an editor whose event handlers throw, then checks that the
// exception ends up as a message in OnError and the text is as before. Each failing handler is
// installed after the text is loaded, and SetUp collects the messages in a list the tests compare.
// A second fixture puts the editor into a dialog with a default button, where a key the editor
// leaves alone travels on to its parent and closes the dialog.
class EntriesTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    edit.OnError = [this](TCustomCodeEdit*, const std::string& message) {
      errors.push_back(message);
    };
  }

  std::vector<std::string> errors;
};

TEST_F(EntriesTest, AFailingCommandThroughAKeyLeavesTheTextAndIsReportedOnce) {
  auto fail = [] { throw ECodeEditError("handler failed"); };
  struct {
    const char* name;
    std::function<void()> arm;
  } cases[] = {
      {"before the command",
       [&] { edit.OnKeyDown = [&](auto*, TKeyCode&, TShiftState) { fail(); }; }},
      {"while the text changes", [&] { edit.OnChange = [&](auto*) { fail(); }; }},
      {"after the command",
       [&] {
         edit.OnCommandProcessed = [&](auto*, TCodeEditorCommand&, char&, const void*) { fail(); };
       }},
  };
  // The cases share one editor and one error list. Arming comes after Load, so the handler meets
  // the key's own change and not the loading.
  for (const auto& c : cases) {
    Load("abc\ndef", {2, 2}, {1, 1});
    errors.clear();
    c.arm();
    Key(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(State(), (EditState{"abc\ndef", {2, 2}, {1, 1}, {2, 2}})) << c.name;
    EXPECT_FALSE(edit.Modified()) << c.name;
    EXPECT_FALSE(edit.IsUndoAvailable()) << c.name;
    EXPECT_EQ(errors, std::vector<std::string>{"handler failed"}) << c.name;
    edit.OnKeyDown = nullptr;
    edit.OnChange = nullptr;
    edit.OnCommandProcessed = nullptr;
    Key(Qt::Key_Y, Qt::NoModifier, "y");
    EXPECT_EQ(FromCrLf(edit.GetText()), "yef") << c.name << ": the control goes on";
  }
}

TEST_F(EntriesTest, FailuresInMouseAndWheelHandlersStayInside) {
  Load("abc\ndef", {1, 1});
  // These throw std::runtime_error rather than the editor's own exception type, and are still
  // reported by their message.
  edit.OnMouseCursor = [](auto*, const TBufferCoord&, Qt::CursorShape&) {
    throw std::runtime_error("cursor");
  };
  edit.OnScroll = [](auto*, Qt::Orientation) { throw std::runtime_error("scroll"); };
  Mouse(edit, QEvent::MouseMove, Pixel(edit, {2, 1}), Qt::NoButton);
  QWheelEvent wheel(QPointF(10, 10), edit.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(edit.viewport(), &wheel);
  EXPECT_EQ(errors, (std::vector<std::string>{"cursor", "scroll"}));
}

TEST_F(EntriesTest, BrokenClipboardBlockIsARefusedPaste) {
  auto* data = new QMimeData;
  // The data has the block format and no plain text, so there is nothing else to paste instead.
  // The clipboard takes ownership of it.
  data->setData(kBlockClipboardFormat, QByteArray("\x07oops", 5));
  QGuiApplication::clipboard()->setMimeData(data);
  Load("abc", {2, 1});
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(State(), (EditState{"abc", {2, 1}, {2, 1}, {2, 1}}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(EntriesTest, AltAndMetaLettersTypeNothingButAltGrTextDoes) {
  Load("", {1, 1});
  Key(Qt::Key_F, Qt::AltModifier, "f");
  Key(Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, "X");
  Key(Qt::Key_A, Qt::MetaModifier, "a");
  EXPECT_EQ(edit.GetText(), "");
  // AltGr can arrive as its own modifier or as Ctrl+Alt; text typed under either form counts,
  // although Alt alone suppresses it.
  Key(Qt::Key_At, Qt::GroupSwitchModifier, "@");
  Key(Qt::Key_BraceLeft, Qt::ControlModifier | Qt::AltModifier, "{");
  Key(Qt::Key_B, Qt::NoModifier, "b");
  EXPECT_EQ(edit.GetText(), "@{b");
}

class DialogKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&dialog);
    edit = new TCodeEdit(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(edit);
    layout->addWidget(ok);
    dialog.show();
    edit->setFocus();
  }

  // Sends a press with no release. Any key but Return gets the Esc text, so other keys need their
  // own text here.
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "\x1b");
    QApplication::sendEvent(edit, &press);
  }

  QDialog dialog;
  TCodeEdit* edit;
};

TEST_F(DialogKeysTest, WithoutWantReturnsEnterAndEscReachTheDialog) {
  edit->SetWantReturns(false);
  Key(Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(edit->Lines().Count(), 0);
  // Accepting hid the dialog, so it is shown again before Esc.
  dialog.show();
  Key(Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(DialogKeysTest, WithWantReturnsTheEditorTakesEnterAndEscStillClosesTheDialog) {
  Key(Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(edit->Lines().Count(), 2);
  Key(Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Rejected is also a new dialog's result, so being hidden is the proof that Esc arrived.
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
