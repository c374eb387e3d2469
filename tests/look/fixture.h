#pragma once
// Tests that draw or compute colours run with the classic system colours and give the
// application its palette back afterwards.
#include <gtest/gtest.h>

#include <QApplication>

#include "look/office11colors.h"
#include "platform/style/syscolors.h"
#include "platform/style/visualstyle.h"

class TClassicPaletteTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    QApplication::setPalette(ClassicPalette());
  }
  void TearDown() override { QApplication::setPalette(saved_); }

 private:
  QPalette saved_;
};

// With a use of the Office-2003 colour set; no visual-style layer stays installed, and the set is
// computed again from the application's colours at the end.
class TOffice11Test : public TClassicPaletteTest {
 protected:
  void SetUp() override {
    TClassicPaletteTest::SetUp();
    RetainOffice11Resources();
  }
  void TearDown() override {
    ReleaseOffice11Resources();
    InstallVisualStyle(nullptr);
    TClassicPaletteTest::TearDown();
    RecalcOffice11Resources();
  }
};
