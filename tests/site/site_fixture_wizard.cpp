// The upload wizard of the site tests; apart from site_fixture.cpp, which other test programs
// build without the site library.
#include "site/ftp/ftpwork.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/site_fixture.h"

std::unique_ptr<TFTPWizForm> SiteTest::Wizard() {
  auto wizard = std::make_unique<TFTPWizForm>();
  wizard->NewWorker = [] {
    auto work = std::make_unique<TFTPWorkForm>();
    work->ConnectTimeoutMs = 3000;
    work->IdleTimeoutMs = 3000;
    return work;
  };
  wizard->RefreshBtnClick();
  return wizard;
}
