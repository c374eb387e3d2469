#include "site/options/optionslauncher.h"

#include <memory>

#include "platform/desktop.h"
#include "shell/api/shellservices.h"
#include "site/options/prefform.h"

void RegisterOptionsLauncher() {
  Launchers()["Options"] = [](const TLaunchPlace&) {
    static std::unique_ptr<TPrefForm> form;
    if (!form) {
      form = std::make_unique<TPrefForm>();
      form->LoadAllSettings();
    }
    return desktop::Get().RunModal(*form);
  };
}
