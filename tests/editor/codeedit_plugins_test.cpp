// Plug-ins told about painting and about inserted and deleted lines, and the transient-paint
// pairs that hand OnPaintTransient the painter of the next paint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/editor/editor_fixture.h"

namespace {

class TRecordingPlugin : public TCodeEditPlugin {
 public:
  TRecordingPlugin(std::string name, std::vector<std::string>& log) : name_(name), log_(log) {}
  ~TRecordingPlugin() override { log_.push_back(name_ + " freed"); }
  void AfterPaint(QPainter&, const QRect&, int firstLine, int lastLine) override {
    log_.push_back(name_ + " painted " + std::to_string(firstLine) + "-" + std::to_string(lastLine));
  }
  void LinesInserted(int firstLine, int count) override {
    log_.push_back(name_ + " inserted " + std::to_string(firstLine) + "+" + std::to_string(count));
  }
  void LinesDeleted(int firstLine, int count) override {
    log_.push_back(name_ + " deleted " + std::to_string(firstLine) + "+" + std::to_string(count));
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// Lines are told as the marks are: a line break inserts the line after the caret line, joining
// line 2 to line 1 deletes one line after line 1.
using PluginTest = EditorFixture;

TEST_F(PluginTest, ToldAboutPaintingAndLinesAndFreedLastFirst) {
  std::vector<std::string> log;
  {
    auto owner = std::make_unique<TCodeEdit>();
    TCodeEdit& editor = *owner;
    editor.Lines().SetTextStr("one\r\ntwo\r\nthree");
    editor.AddPlugin(std::make_unique<TRecordingPlugin>("A", log));
    editor.AddPlugin(std::make_unique<TRecordingPlugin>("B", log));
    EXPECT_EQ(editor.PluginCount(), 2);
    QImage image(editor.viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    editor.PaintView(painter, image.rect());
    EXPECT_EQ(log, (std::vector<std::string>{"A painted 1-3", "B painted 1-3"}));

    log.clear();
    editor.SetCaretXY({4, 1});
    editor.ProcessCommand(ecLineBreak, '\r', nullptr);
    editor.SetCaretXY({1, 2});
    editor.ProcessCommand(ecDeleteLastChar, 0, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A inserted 2+1", "B inserted 2+1", "A deleted 1+1",
                                             "B deleted 1+1"}));
    log.clear();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"B freed", "A freed"}));
}

class TransientTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    SetText("abc\r\ndef");
    edit.OnPaintTransient = [this](TCustomCodeEdit*, QPainter&, TTransientType type) {
      seen += type == ttBefore ? 'B' : 'A';
    };
  }
  // What the handler saw in one paint.
  std::string Painted() {
    seen.clear();
    Render();
    return seen;
  }
  std::string seen;
};

TEST_F(TransientTest, AChangeHandsTheNextPaintBothTypes) {
  EXPECT_EQ(Painted(), "A") << "every paint ends with ttAfter";
  edit.ProcessCommand(ecChar, 'x', nullptr);
  EXPECT_EQ(Painted(), "BA");
  EXPECT_EQ(Painted(), "A") << "ttBefore once";
}

TEST_F(TransientTest, LockedPairsNestAndOnlyTheOutermostFires) {
  edit.DoOnPaintTransientEx(ttBefore, true);
  EXPECT_EQ(Painted(), "BA");
  edit.DoOnPaintTransientEx(ttBefore, true);
  edit.DoOnPaintTransient(ttBefore);  // inside a locked pair: nothing
  EXPECT_EQ(edit.PaintTransientLock(), 2);
  EXPECT_EQ(Painted(), "A");
  edit.DoOnPaintTransientEx(ttAfter, true);
  edit.DoOnPaintTransientEx(ttAfter, true);
  EXPECT_EQ(edit.PaintTransientLock(), 0);
  edit.ProcessCommand(ecDeleteLastChar, 0, nullptr);  // a locked pair of its own
  EXPECT_EQ(edit.PaintTransientLock(), 0);
  EXPECT_EQ(Painted(), "BA");
}

}  // namespace
