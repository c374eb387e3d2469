/*
 * Builds the command groups on one shared context and then lets them bind their handlers. It is
 * the one place here that needs the full group types, which the header only declares.
 */
#include "shell/commands/maincommands.h"

#include "shell/commands/editcommands.h"
#include "shell/commands/filecommands.h"
#include "shell/commands/formatcommands.h"
#include "shell/commands/helpcommands.h"
#include "shell/commands/insertcommands.h"
#include "shell/commands/previewcommands.h"
#include "shell/commands/projectcommands.h"
#include "shell/commands/toolscommands.h"
#include "shell/commands/treecommands.h"
#include "shell/commands/viewcommands.h"

TMainCommands::TMainCommands(const TCommandContext& context)
    : files_(std::make_unique<TFileCommands>(context)),
      edit_(std::make_unique<TEditCommands>(context)),
      format_(std::make_unique<TFormatCommands>(context)),
      view_(std::make_unique<TViewCommands>(context)),
      project_(std::make_unique<TProjectCommands>(context)),
      tree_(std::make_unique<TTreeCommands>(context)),
      insert_(std::make_unique<TInsertCommands>(context)),
      tools_(std::make_unique<TToolsCommands>(context)),
      preview_(std::make_unique<TPreviewCommands>(context)),
      help_(std::make_unique<THelpCommands>(context)) {
  // Registration starts only after the groups are all built. The list spells out the base pointer
  // type because the get() calls return different types, from which no common element type could
  // be deduced.
  for (TCommandGroup* group : std::initializer_list<TCommandGroup*>{
           files_.get(), edit_.get(), format_.get(), view_.get(), project_.get(), tree_.get(),
           insert_.get(), tools_.get(), preview_.get(), help_.get()})
    group->Register();
}

// Defined here because destroying the unique_ptr members needs the complete group classes.
TMainCommands::~TMainCommands() = default;
