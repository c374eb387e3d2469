#pragma once
// A tag palette built from packages in a temporary installation folder, its CPU time measured.
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "project/tags/tagcommands.h"
#include "shell/palette/tagpalette.h"
#include "tests/shell/cpu_bound.h"
#include "tests/shell/palette_form.h"

namespace shelltest {

class TOwnedPalette : public testing::Test {
 protected:
  void SetUp() override { savedDir = files::ProgramDir(); }
  void TearDown() override { files::SetProgramDir(savedDir); }

  // Builds the palette of the packages in programDir on the shown form and paints it; the CPU
  // seconds that took.
  double BuildShown(const std::string& programDir, TTagPalette& palette, TAllCmd& all) {
    files::SetProgramDir(programDir);
    window.form->show();
    const double before = CpuSeconds();
    palette.BuildTagPalette(all);
    PaintAsShown(*window.form);
    return CpuSeconds() - before;
  }

  std::string savedDir;
  PaletteForm window;
};

}  // namespace shelltest
