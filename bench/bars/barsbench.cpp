/*
 * Sets up what a bar timing program needs before its form is shown.
 */
#include "bench/bars/barsbench.h"

#include "bars/model/manager.h"
#include "bench/support/benchsupport.h"
#include "bench/support/windowsync.h"
#include "platform/style/syscolors.h"

namespace {

// Initialises `prepared`, which is declared before `app`, so the platform is chosen before
// QApplication starts.
bool Prepare() {
  bench::UseQuietOffscreenPlatform();
  return true;
}

}  // namespace

TBarsBench::TBarsBench(int& argc, char** argv) : prepared(Prepare()), app(argc, argv) {
  QApplication::setPalette(ClassicPalette());
  form.resize(640, 480);
  manager = new TbxBarManager(&form);
  manager->Look().SetStyle(bmsFlat);
}

bool TBarsBench::ShowForm() {
  form.show();
  return bench::WaitForExposed(form);
}
