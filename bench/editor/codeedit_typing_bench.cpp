// Typing at the top of a 1,000,000-line file in an editor that is not shown (the model without
// painting), beside QPlainTextEdit fed the same keys: 10,000 Return keys, and 10,000 characters
// followed by undoing them all. Goal: at most QPlainTextEdit's time.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/support/benchsupport.h"
#include "editor/control/codeedit.h"
#include "platform/text/wintext.h"

namespace {

// Both editors get this many keys in each row, and LoadOurs derives its undo limit from it; the
// row titles spell out 10,000 and do not follow a change here.
constexpr int kKeys = 10000;
constexpr double kGoal = 1;

// Storing each run's final line count in a volatile keeps the compiler from dropping the typing as
// work without a result.
volatile long long sink;

// sendEvent has the key handled before it returns and does not take ownership, so the event can
// live on the stack and no event loop has to run.
void Press(QPlainTextEdit& edit, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&edit, &press);
}

void LoadOurs(TCodeEdit& edit) {
  edit.Lines().LoadFromBytes(bench::MillionLines());
  // 4 * 10,000 gives a limit of 40,000, set before the first key.
  edit.SetMaxUndo(4 * kKeys);  // room for every key
  edit.SetCaretXY({1, 1});
}

void LoadQt(QPlainTextEdit& edit) {
  // setPlainText also clears the undo history, so undoing the typed keys later stops at the loaded
  // text.
  edit.setPlainText(wintext::ToQt(bench::MillionLines()));
  edit.moveCursor(QTextCursor::Start);
}

// Times the keys in a freshly loaded editor; the load is not counted.
void TypeInOurs(const std::function<void(TCodeEdit&)>& keys) {
  TCodeEdit edit;
  LoadOurs(edit);
  // Started only once the editor is built and filled, and a new editor per run means no run
  // inherits text or undo steps from the one before.
  bench::StartClock();
  keys(edit);
  sink = edit.Lines().Count();
}

void TypeInQt(const std::function<void(QPlainTextEdit&)>& keys) {
  QPlainTextEdit edit;
  LoadQt(edit);
  bench::StartClock();
  keys(edit);
  sink = edit.blockCount();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  bench::PrintTitle("Typing at the top of a 1,000,000-line file, warm", "QPlainTextEdit");
  bench::PrintCheckedMillisRow("10,000 Return keys",
                               bench::Compare(
                                   bench::RunWarm, 3,
                                   [] {
                                     TypeInOurs([](TCodeEdit& edit) {
                                       for (int i = 0; i < kKeys; ++i)
                                         edit.ProcessCommand(ecLineBreak, 0, nullptr);
                                     });
                                   },
                                   [] {
                                     TypeInQt([](QPlainTextEdit& edit) {
                                       for (int i = 0; i < kKeys; ++i)
                                         Press(edit, Qt::Key_Return, "\r");
                                     });
                                   }),
                               kGoal);
  bench::PrintCheckedMillisRow(
      "10,000 characters, then undo all",
      bench::Compare(
          bench::RunWarm, 3,
          [] {
            // The letters cycle through the alphabet: i = 27 types 'b', and the last key, i =
            // 9999, types 'p'. Undo runs until nothing is left rather than kKeys times, since one
            // step may cover several keys.
            TypeInOurs([](TCodeEdit& edit) {
              for (int i = 0; i < kKeys; ++i)
                edit.ProcessCommand(ecChar, static_cast<char>('a' + i % 26), nullptr);
              while (edit.IsUndoAvailable()) edit.Undo();
            });
          },
          [] {
            TypeInQt([](QPlainTextEdit& edit) {
              for (int i = 0; i < kKeys; ++i)
                Press(edit, Qt::Key_A + i % 26, QString(QChar('a' + i % 26)));
              while (edit.document()->isUndoAvailable()) edit.undo();
            });
          }),
      kGoal);
  return bench::GoalsExitCode();
}
