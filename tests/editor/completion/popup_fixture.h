#pragma once
// A shown, active editor with the completion popup configured as the main window configures
// it, driven by Qt key events sent where the focus is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "editor/completion/proposal.h"
#include "editor/control/codeedit.h"
#include "tests/editor/editing_fixture.h"

class PopupFixture : public EditingFixture {
 protected:
  void SetUp() override {
    edit.resize(500, 300);
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    proposal.SetOptions(scoAnsiStrings | scoLimitToMatchedText | scoEndCharCompletion);
    proposal.Width = 262;
    proposal.SetEndOfTokenChr("> ");
    proposal.SetTriggerChars("<");
    proposal.SetTimerInterval(500);
    proposal.SetItemList({"<a", "<table", "<tbody", "<td"});
    proposal.SetEditor(&edit);
  }
  void TearDown() override { proposal.HideProposal(); }

  TCodeBaseCompletionProposalForm& Popup() { return proposal.Form(); }
  bool Shown() { return Popup().isVisible(); }

  // The widget that gets the keys: the popup while it is shown, else the editor.
  QWidget* Focus() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &edit;
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QWidget* target = Focus();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
  }
  void Type(const QString& text) {
    for (QChar c : text)
      Key(c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : 0, Qt::NoModifier, QString(c));
  }
  void CtrlSpace(const QString& text = {}) { Key(Qt::Key_Space, Qt::ControlModifier, text); }
  void StartWith(std::string_view line) { Load(line, {static_cast<int>(line.size()) + 1, 1}); }

  TCodeCompletionProposal proposal;
};
