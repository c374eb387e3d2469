/*
 * Finds the active editor, takes the checker kept under that editor's top-level window, and runs
 * it over a parser made for this one check. The launcher returns 0 when there is no shell or
 * active editor, and 1 once a check was tried, even if it threw and a message was shown.
 */
#include "spell/launcher/spelllauncher.h"

#include <QWidget>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "shellapi/shellservices.h"
#include "spell/dialogs/spellchecker.h"
#include "spell/parsers/editorparser.h"

namespace {

// Checks the editor's whole text; a failure is shown to the user.
void CheckEditor(TSpellChecker& checker, TMyEdit* editor) {
  std::string folder = IncludeTrailingBackslash(files::ProgramDir()) + "init\\";
  // The checker is reused by later commands, so the folder is added only when missing.
  if (!checker.ConfigDictionaryDir().Contains(folder, true))
    checker.ConfigDictionaryDir().Add(folder);
  if (!editor) return;
  try {
    auto* parser = new TMyControlParser;
    parser->Initialize(editor);
    TSpellChecker* owner = &checker;
    parser->onEditorGone = [owner] { owner->StopCheck(true); };
    checker.CheckParser(parser, chkWholeText);
  } catch (const std::exception& e) {
    desktop::MessageDlg(std::string("The spelling check failed: ") + e.what(), desktop::Icon::Error,
                        desktop::mbOK);
  }
}

}  // namespace

TSpellChecker& MainWindowSpellChecker(QWidget* mainWindow) {
  // Looking only at direct children keeps a checker that belongs to a nested widget from being
  // taken.
  if (auto* existing = mainWindow->findChild<TSpellChecker*>(QString(), Qt::FindDirectChildrenOnly))
    return *existing;
  auto* checker = new TSpellChecker(mainWindow);
  ConfigureForMainWindow(*checker);
  return *checker;
}

void RegisterSpellCheck() {
  Launchers()["SpellCheck"] = [](const TLaunchPlace&) {
    if (!Shell()) return 0;
    TMyEdit* editor = Shell()->ActiveEditor();
    if (!editor) return 0;
    CheckEditor(MainWindowSpellChecker(editor->window()), editor);
    return 1;
  };
}
