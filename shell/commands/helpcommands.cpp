/*
 * Binds the Help menu's commands, whose handlers pass straight on to the desktop layer or a
 * registered dialog. Only the help on a keyword needs an open page.
 */
#include "shell/commands/helpcommands.h"

#include "shell/commands/commandregistry.h"

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "shellapi/shellservices.h"

namespace {

std::string HelpFile() { return files::ProgramDir() + "help\\index.html"; }

}  // namespace

void THelpCommands::Register() {
  Bind({{"ContentsHelpM", [] { desktop::Get().ShowHelp(11); }},
        {"HelpcontextM",
         [this] {
           TMyEdit* editor = c_.Shell.ActiveEditor();
           if (!editor) return;
           // A selection is looked up whole, even when it spans several words; without one the
           // word at the caret is used.
           const std::string keyword = editor->SelAvail()
                                           ? editor->GetSelText()
                                           : editor->GetWordAtBufferPos(editor->CaretXY());
           desktop::Get().ShowHelpKeyword(keyword, HelpFile());
         }},
        // The maker's web site is the help's contents page.
        {"WebHelpM", [] { desktop::Get().OpenDocument(HelpFile(), "", ""); }}});
  BindDialogs({"TipsHelpM", "AboutHelpM"});
}
