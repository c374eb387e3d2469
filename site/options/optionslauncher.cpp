#include "site/options/optionslauncher.h"

#include "platform/desktop.h"
#include "shellapi/shellservices.h"
#include "site/options/prefform.h"

std::unique_ptr<QDialog> RegisterOptionsLauncher() {
  auto form = std::make_unique<TPrefForm>();
  TPrefForm* dialog = form.get();
  Launchers()["LoadOptions"] = [dialog](const TLaunchPlace&) {
    dialog->LoadAllSettings();
    return 1;
  };
  Launchers()["Options"] = [dialog](const TLaunchPlace&) {
    return desktop::Get().RunModal(*dialog);
  };
  return form;
}
