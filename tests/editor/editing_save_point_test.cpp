// The save point in undo and redo: a single undo or redo from after a save to before it (or
// back) stops on the saved text. Random but seeded user actions with the page's editor options.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <random>
#include <sstream>

#include "tests/editor/editing_fixture.h"

namespace {

// The options a page gets from a fresh profile.
constexpr TCodeEditorOptions kPageOptions =
    kDefaultEditorOptions | eoAltSetsColumnMode | eoDropFiles | eoTabIndent;

std::string Escaped(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c == '\n')
      result += "\\n";
    else if (c == '\r')
      result += "\\r";
    else if (c == '\t')
      result += "\\t";
    else
      result += c;
  }
  return result;
}

// Where the saved text lies from the current state: how many undos (or redos) reach it.
struct Trace {
  int undos = -1;  // -1: not on the undo road
  int redos = -1;
};

class TrueBytesSavePoint : public EditingFixture,
                           public testing::WithParamInterface<TCodeEditorOptions> {
 protected:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // Steps back to the oldest state and forward again, then to the newest and back, noting
  // where the saved text showed.
  Trace Find(const std::string& saved) {
    Trace trace;
    const std::string start = edit.GetText();
    if (start == saved) trace.undos = trace.redos = 0;
    trace.undos = Walk(saved, true, trace.undos);
    trace.redos = Walk(saved, false, trace.redos);
    return trace;
  }

  // Walks to one end and back. The way back stops where the other list holds what it held
  // before: the walk only stacked items on it.
  int Walk(const std::string& saved, bool back, int found) {
    const TCodeEditUndoList& other = back ? edit.RedoList() : edit.UndoList();
    const int kept = other.GetItemCount();
    int steps = 0;
    while ((back ? edit.IsUndoAvailable() : edit.IsRedoAvailable()) && steps < 1000) {
      back ? edit.Undo() : edit.Redo();
      ++steps;
      if (found < 0 && edit.GetText() == saved) found = steps;
    }
    for (int i = 0; i <= 2 * steps && other.GetItemCount() > kept; ++i)
      back ? edit.Redo() : edit.Undo();
    return found;
  }

  static constexpr int kEdit = 0, kUndo = 1, kRedo = 2;

  // One action, an edit, a caret move or a mode change unless it says kUndo or kRedo.
  int Act(std::ostream& log) {
    const int kind = Pick(22);
    if (kind < 4) {
      const char c = "ab <>/"[Pick(6)];
      log << "type '" << c << "'; ";
      Run(ecChar, c);
    } else if (kind < 5) {
      log << "return; ";
      Run(ecLineBreak, '\r');
    } else if (kind < 6) {
      const TCodeEditorCommand c = Pick(2) ? ecDeleteLastChar : ecDeleteChar;
      log << (c == ecDeleteChar ? "delete; " : "backspace; ");
      Run(c);
    } else if (kind < 7) {
      static constexpr TCodeEditorCommand kIndent[] = {ecTab, ecShiftTab, ecBlockIndent,
                                                       ecBlockUnindent};
      const TCodeEditorCommand c = kIndent[Pick(4)];
      log << "indent command " << c << "; ";
      Run(c);
    } else if (kind < 8) {
      log << "paste lines; ";
      QGuiApplication::clipboard()->setText("x\ny\n  z");
      Run(ecPaste);
    } else if (kind < 9) {
      // A template accept as the completion records it: markers around deletes and typing.
      log << "template; ";
      edit.UndoList().RecordChange(urCompletionBegin, edit.CaretXY(), edit.CaretXY(), {},
                                   edit.SelectionMode());
      Run(ecDeleteLastChar);
      Type("<p>");
      edit.UndoList().RecordChange(urCompletionEnd, edit.CaretXY(), edit.CaretXY(), {},
                                   edit.SelectionMode());
    } else if (kind < 10) {
      // A proposal accept: one block.
      log << "accept; ";
      edit.BeginUndoBlock();
      edit.SetSelText("word");
      edit.EndUndoBlock();
    } else if (kind < 11) {
      log << "toggle overwrite; ";
      Run(ecToggleMode);
    } else if (kind < 12) {
      static constexpr TCodeEditorCommand kModes[] = {ecNormalSelect, ecColumnSelect};
      const TCodeEditorCommand c = kModes[Pick(2)];
      log << "mode " << c << "; ";
      Run(c);
    } else if (kind < 13) {
      TBufferCoord p{1 + Pick(6), 1 + Pick(std::max(edit.Lines().Count(), 1))};
      const bool select = Pick(2);
      log << (select ? "select to " : "goto ") << p << "; ";
      Run(select ? ecSelGotoXY : ecGotoXY, 0, &p);
    } else if (kind < 14) {
      log << "undo; ";
      Run(ecUndo);
      return kUndo;
    } else if (kind < 15) {
      log << "redo; ";
      Run(ecRedo);
      return kRedo;
    } else if (kind < 16) {
      // A tag closed as it is typed: the page puts in ">" and the closing tag, the caret between.
      log << "close tag; ";
      edit.SetSelText("></p>");
      edit.SetCaretX(edit.CaretX() - 4);
    } else if (kind < 17) {
      static constexpr TCodeEditorCommand kMore[] = {
          ecDeleteWord,     ecDeleteLastWord, ecCut,     ecInsertLine, ecDeleteLine,
          ecUpperCaseBlock, ecLineSelect,     ecSelDown, ecSelWordLeft};
      const TCodeEditorCommand c = kMore[Pick(std::size(kMore))];
      log << "command " << c << "; ";
      Run(c);
    } else if (kind >= 20) {
      // A selection dragged to another place, moved or copied (Ctrl), or dropped from another page.
      const TBufferCoord to{1 + Pick(6), 1 + Pick(std::max(edit.Lines().Count(), 1))};
      const bool copy = Pick(2), fromOther = Pick(3) == 0;
      log << "drag" << (copy ? " copy" : "") << (fromOther ? " from another page" : "") << " to "
          << to << "; ";
      const QPoint p = edit.BufferToPixel(to);
      if (fromOther) {
        other_.Lines().Clear();
        other_.Lines().Add("dropped");
        other_.SetCaretAndSelection({5, 1}, {1, 1}, {5, 1});
        edit.DragDrop(&other_, p.x() + 1, p.y() + 1, copy ? ssCtrl : 0);
      } else {
        edit.DragDrop(&edit, p.x() + 1, p.y() + 1, copy ? ssCtrl : 0);
      }
    } else if (kind < 18) {
      log << "ime; ";
      Run(ecImeStr, 0, "\xE6\xE8 ");
    } else {
      const TCodeEditorCommand c = Pick(2) ? ecSelLeft : ecRight;
      log << "move " << c << "; ";
      Run(c);
    }
    return kEdit;
  }

  std::mt19937 random_;
  TCodeEdit other_;
  std::ostringstream log_;
};

// Once saved, the saved text stays on the undo road while the user edits, and a single undo
// or redo from either side of it never passes it.
TEST_P(TrueBytesSavePoint, RandomDaysKeepTheSavedTextOnTheUndoRoad) {
  for (int seed = 1; seed <= 1000; ++seed) {
    random_.seed(static_cast<unsigned>(seed));
    edit.resize(600, 400);
    edit.SetInsertMode(true);
    edit.SetSelectionMode(smNormal);
    Load("<p>one</p>\n  two", {3, 2});
    edit.SetOptions(GetParam());
    edit.SetMaxUndo(100);  // as a page has it; these days stay below it
    log_.str("");
    std::ostringstream& log = log_;
    std::string saved;
    bool reachable = false;  // the saved state is still in the history
    const int steps = 10 + Pick(30);
    for (int i = 0; i < steps; ++i) {
      if (Pick(6) == 0) {
        log << "save; ";
        edit.SetModified(false);
        saved = edit.GetText();
        reachable = true;
        continue;
      }
      const Trace before = reachable ? Find(saved) : Trace{};
      const std::string text = edit.GetText();
      const int step = Act(log);
      if (!reachable) continue;
      const Trace after = Find(saved);
      // An edit keeps the saved text behind; an undo or redo does not step over it.
      const bool lost = step == kUndo   ? before.undos > 0 && after.undos < 0
                        : step == kRedo ? before.redos > 0 && after.redos < 0
                                        : before.undos >= 0 && after.undos < 0;
      ASSERT_FALSE(lost) << "seed " << seed << ": " << log.str() << "\nsaved \"" << Escaped(saved)
                         << "\" before \"" << Escaped(text) << "\" after \""
                         << Escaped(edit.GetText()) << "\"";
      // An edit made while the saved state lay ahead drops it with the redo list.
      if (step == kEdit && before.undos < 0) reachable = false;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Options, TrueBytesSavePoint,
                         testing::Values(kPageOptions, kPageOptions & ~eoGroupUndo,
                                         kPageOptions & ~eoAutoIndent,
                                         kPageOptions & ~(eoGroupUndo | eoAutoIndent)));

// The smallest days that lost the saved state: after the save, one edit, then a single undo
// gives the saved text back, unmodified, and a single redo the edit.
class TrueBytesSavePointDays : public EditingFixture {
 protected:
  void Paste(const char* text) {
    QGuiApplication::clipboard()->setText(text);
    Run(ecPaste);
  }

  // Drops "dropped" from another page at the start of the given line.
  void DropFromAnotherPage(int line) {
    other_.Lines().Clear();
    other_.Lines().Add("dropped");
    other_.SetCaretAndSelection({8, 1}, {1, 1}, {8, 1});
    const QPoint p = edit.BufferToPixel({1, line});
    edit.DragDrop(&other_, p.x() + 1, p.y() + 1, 0);
  }

  TCodeEdit other_;
};

TEST_F(TrueBytesSavePointDays, OneUndoStopsOnTheSavedText) {
  struct Day {
    const char* name;
    std::function<void()> beforeSave, afterSave;
  };
  const Day days[] = {
      {"lines pasted under a typed line",
       [this] {
         Type("saved");
         Run(ecLineBreak, '\r');
       },
       [this] { Paste("x\ny"); }},
      {"a paste after a paste", [this] { Paste("first\nline"); }, [this] { Paste("x\ny"); }},
      {"a drop from another page in line mode", [this] { Run(ecLineSelect); },
       [this] { DropFromAnotherPage(2); }},
      {"typing after a drop undone and redone",
       [this] {
         Type("ab");
         DropFromAnotherPage(2);
       },
       [this] {
         edit.Undo();
         edit.Undo();
         edit.Redo();
         edit.Redo();
         Run(ecRight);
         Type("x");
       }},
  };
  for (const Day& day : days) {
    SCOPED_TRACE(day.name);
    edit.resize(600, 400);
    Run(ecNormalSelect);
    Load("<p>one</p>\n  two", {3, 2});
    edit.SetOptions(kPageOptions);
    edit.SetMaxUndo(100);
    day.beforeSave();
    edit.SetModified(false);
    const std::string saved = FromCrLf(edit.GetText());
    day.afterSave();
    const std::string edited = FromCrLf(edit.GetText());
    ASSERT_NE(edited, saved);
    edit.Undo();
    EXPECT_EQ(FromCrLf(edit.GetText()), saved);
    EXPECT_FALSE(edit.Modified());
    edit.Redo();
    EXPECT_EQ(FromCrLf(edit.GetText()), edited);
  }
}

}  // namespace
