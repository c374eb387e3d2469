#pragma once
// Tests that draw or compute colours run with the classic system colours and give the
// application its palette back afterwards.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/syscolors.h"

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
