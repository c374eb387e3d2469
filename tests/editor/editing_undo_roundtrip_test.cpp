// Random edit sequences in every selection mode and with overwrite: undoing every step gives
// back the text, caret, selection and modified flag from before the first edit, and redoing
// every step the ones after the last edit.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <random>
#include <sstream>

#include "tests/editor/editing_fixture.h"

namespace {

// Drives the editor with random actions from a numbered seed and checks that undoing and redoing
// to the ends restores the full state. Act performs and logs one action; the test notes the state
// before the first edit and after the last, works out the modified flag of both from where the
// last save fell, then walks the undo list to each end and compares. A failure prints the
// configuration, the seed and the log of actions.
struct FullState {
  EditState edit;
  bool modified = false;
  friend bool operator==(const FullState&, const FullState&) = default;
};

// Bytes of 128 and above print as #, which keeps the message readable in any encoding, but two
// different such bytes look alike in it.
std::string Escaped(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result += "\\n";
    else if (c == '\r') result += "\\r";
    else if (c == '\t') result += "\\t";
    else if (static_cast<unsigned char>(c) >= 128) result += '#';
    else result += c;
  }
  return result;
}

std::ostream& operator<<(std::ostream& out, const FullState& s) {
  return out << "\"" << Escaped(s.edit.text) << "\" caret " << s.edit.caret << " sel "
             << s.edit.begin << "-" << s.edit.end << (s.modified ? " modified" : " unmodified");
}

struct Config {
  const char* name;
  TCodeSelectionMode mode;
  bool insert;
};

class UndoRoundTrip : public EditingFixture, public testing::WithParamInterface<Config> {
 protected:
  FullState Full() const { return {State(), edit.Modified()}; }

  // Gives 0 to n - 1, so n must be at least 1. The draws come from one generator in a fixed order:
  // a draw added anywhere changes what a seed produces after it.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string RandomText(int maxLines) {
    static constexpr const char* kPieces[] = {"a", "bc", " ", "\t", "xyz", "\xE6\xE8", "  d"};
    std::string text;
    int lines = 1 + Pick(maxLines);
    for (int i = 0; i < lines; ++i) {
      if (i > 0) text += "\r\n";
      // From none to three pieces, so a line may be empty.
      for (int k = Pick(4); k > 0; --k) text += kPieces[Pick(std::size(kPieces))];
    }
    return text;
  }

  TBufferCoord RandomPoint() {
    // Reaches one line below the text: with 4 lines it gives 1 to 5. The column may lie past the
    // line's end.
    int line = 1 + Pick(std::max(edit.Lines().Count(), 1) + 1);
    return {1 + Pick(12), line};
  }

  // One random action, logged.
  void Act(std::ostream& log) {
    static constexpr TCodeEditorCommand kCommands[] = {
        ecLineBreak, ecInsertLine, ecDeleteLastChar, ecDeleteChar, ecDeleteWord,
        ecDeleteLastWord, ecDeleteBOL, ecDeleteEOL, ecDeleteLine, ecTab, ecShiftTab,
        ecBlockIndent, ecBlockUnindent, ecCut, ecUpperCaseBlock, ecToggleCase, ecUpperCase};
    int kind = Pick(10);
    if (kind < 3) {
      char c = "ab \xE0Z"[Pick(5)];
      log << "type '" << Escaped(std::string(1, c)) << "'; ";
      Run(ecChar, c);
    } else if (kind < 5) {
      TCodeEditorCommand command = kCommands[Pick(std::size(kCommands))];
      log << "command " << command << "; ";
      Run(command, command == ecLineBreak ? '\r' : 0);
    } else if (kind < 6) {
      std::string text = RandomText(3);
      log << "paste \"" << Escaped(text) << "\"; ";
      // Latin-1 turns each byte into one character; the plain conversion from char* would take the
      // bytes as UTF-8.
      QGuiApplication::clipboard()->setText(QString::fromLatin1(text.c_str()));
      Run(ecPaste);
    } else if (kind < 7) {
      bool copy = Pick(2) == 0;
      log << (copy ? "copy; " : "paste the clipboard; ");
      Run(copy ? ecCopy : ecPaste);
    } else if (kind < 8) {
      std::string text = RandomText(1);
      log << "ime \"" << Escaped(text) << "\"; ";
      Run(ecImeStr, 0, text.c_str());
    } else if (kind < 9) {
      TBufferCoord p = RandomPoint();
      log << "goto " << p << "; ";
      Run(ecGotoXY, 0, &p);
    } else {
      // A normal selection ends at its line's end even when the caret goes past it.
      TBufferCoord p = RandomPoint();
      // RandomPoint may give the line below the text, which has no length to look up.
      p.Line = std::min(p.Line, std::max(edit.Lines().Count(), 1));
      if (edit.SelectionMode() == smNormal)
        p.Char = std::min(p.Char, Length(edit.Lines().Get(p.Line - 1)) + 1);
      log << "select to " << p << "; ";
      Run(ecSelGotoXY, 0, &p);
    }
  }

  std::mt19937 random_;
};

TEST_P(UndoRoundTrip, UndoAllAndRedoAllRestoreTheEnds) {
  const Config config = GetParam();
  for (int seed = 1; seed <= 5000; ++seed) {
    random_.seed(static_cast<unsigned>(seed));
    Load("one two\n\tthree\n  four five\n\xD1\xE8\xED\xE8\xE9", {1, 1});
    edit.SetSelectionMode(config.mode);
    edit.SetInsertMode(config.insert);
    std::ostringstream log;
    // Set at the first edit, so caret moves made before it are already in the state that undo must
    // restore.
    std::optional<FullState> before;
    FullState after;
    int edits = 0, editsAtSave = 0;
    int steps = 8 + Pick(12);
    for (int i = 0; i < steps; ++i) {
      FullState current = Full();
      int items = edit.UndoList().GetItemCount();
      if (Pick(12) == 0) {
        log << "save; ";
        edit.SetModified(false);
        editsAtSave = edits;
        continue;
      }
      Act(log);
      // A caret move may add just a group break, which is not an edit.
      bool recorded = edit.UndoList().GetItemCount() != items &&
                      edit.UndoList().TopReason() != urGroupBreak;
      // The text is compared too, for an edit that leaves the item count as it was.
      if (recorded || Full().edit.text != current.edit.text) {
        if (!before) before = current;
        after = Full();
        ++edits;
      }
    }
    if (!before) continue;
    // The flags seen during the run are out of date after a later save. With 5 edits and the save
    // after the third, both ends are modified; with the save after the fifth, just the later end
    // is unmodified. Without a save the count of 0 stands for the loaded text.
    before->modified = editsAtSave != 0;
    after.modified = editsAtSave != edits;
    while (edit.IsUndoAvailable()) edit.Undo();
    ASSERT_EQ(Full(), *before) << config.name << " seed " << seed << ": " << log.str();
    while (edit.IsRedoAvailable()) edit.Redo();
    FullState redone = Full();
    ASSERT_EQ(redone, after) << config.name << " seed " << seed << ": " << log.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, UndoRoundTrip,
                         testing::Values(Config{"normal", smNormal, true},
                                         Config{"line", smLine, true},
                                         Config{"column", smColumn, true},
                                         Config{"overwrite", smNormal, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
