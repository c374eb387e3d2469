// Applies arbitrary bytes as the language file's [BarStrings] section and its captions and hints
// of the main window's commands: every bar text reads as itself or as the file's text for it,
// every command's caption and hint as the table's or the file's, applying the file twice changes
// nothing, and the work stays linear in the file's size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bars/model/strings.h"
#include "barsext/customize/barstringslanguage.h"
#include "look/resstrings.h"
#include "platform/settings/inifile.h"
#include "project/tags/languagefile.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/commandtable.h"
#include "shell/commands/commandtranslation.h"
#include "tests/support/fuzz_env.h"

namespace {

constexpr const char* kForm = "MainForm";

// Every bar text as it reads now.
std::vector<std::string> BarTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < static_cast<int>(TBarString::Count); ++i)
    texts.push_back(LoadLocalizedResString(BarStringSource(static_cast<TBarString>(i))));
  return texts;
}

std::string Captions(const TCommandRegistry& commands) {
  std::string out;
  for (const TCommand& command : commands.Commands())
    out += command.Id + "=" + command.Caption + "|" + command.Hint + "\n";
  return out;
}

void CheckBarStrings(const TMemIniFile& language) {
  InstallBarStringsTranslation(language);
  const std::vector<std::string> once = BarTexts();
  for (int i = 0; i < static_cast<int>(once.size()); ++i) {
    const std::string source = BarStringSource(static_cast<TBarString>(i));
    const std::size_t first = source.find_first_not_of(' ');
    const std::string key = first == std::string::npos
                                ? ""
                                : source.substr(first, source.find_last_not_of(' ') - first + 1);
    if (once[i] != source && once[i] != language.ReadString("BarStrings", key, source))
      __builtin_trap();
  }
  InstallBarStringsTranslation(language);
  if (BarTexts() != once) __builtin_trap();
  SetResStringTranslation({}, {});
}

void CheckCommands(const TMemIniFile& language) {
  TCommandRegistry commands;
  for (const TCommandDef& definition : CommandTable()) commands.Add(definition);
  TranslateCommands(commands, language, kForm);
  for (const TCommand& command : commands.Commands()) {
    const TCommandDef* design = nullptr;
    for (const TCommandDef& definition : CommandTable())
      if (definition.Id == command.Id) design = &definition;
    const auto caption = ComponentText(language, kForm, command.Id, "Caption");
    const auto hint = ComponentText(language, kForm, command.Id, "Hint");
    if (command.Caption != (caption ? *caption : design->Caption) ||
        command.Hint != (hint ? *hint : design->Hint))
      __builtin_trap();
  }
  const std::string once = Captions(commands);
  TranslateCommands(commands, language, kForm);
  if (Captions(commands) != once) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  fuzzenv::WithinBound(text.size(), [&] {
    TMemIniFile language;
    language.SetText(text);
    CheckBarStrings(language);
    CheckCommands(language);
  });
  return 0;
}
