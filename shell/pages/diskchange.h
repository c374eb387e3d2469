#pragma once
// The questions about a page's file that another program changed or removed since the page read
// or wrote it. A reload drops what the page holds unsaved, and the question says so.
#include <string>

class TEditorPages;
class TMyEdit;
class TPageDocument;

// On return to the program: Yes reads a changed file again (No is the default of a modified
// page); a removed file, or one that cannot be read, is only told of, the page keeps its text.
void AskAboutDiskChange(TEditorPages& pages, TMyEdit& page);
// Before a save over the file: Yes writes over a change, No reloads the page from the file,
// Cancel (the default) leaves both; a removed file is written again on Yes. A link or another
// owner's file put at the page's name is asked about first, naming where it leads and whose it is:
// Yes replaces it by a new file of the user's, No (the default) writes nothing.
enum class TWriteOver { Nothing, Write, Replace };
TWriteOver MayWriteOverDiskChange(TEditorPages& pages, TMyEdit& page);
// Save of a page that holds its file unchanged by the user, which writes nothing over it: a file
// changed outside is offered to be read again, a link or another owner's file put at the name is
// told of. True only for a removed file of a page the user may change: the save may write it anew.
bool RewritesUnchangedPage(TEditorPages& pages, TMyEdit& page);
// A link or another owner's file (stranger, in words) stands at fileName, where a page is to be
// written: Yes puts a new file of the user's in its place, No (the default) writes nothing.
bool MayReplaceStranger(const std::string& fileName, const std::string& stranger);
// A copy of the page written at fileName, a name the user chose (Save As, a script's savefile): a
// link or another owner's file standing there is asked about (MayReplaceStranger), and with
// askOverwrite any other file there too (No the default). Failed leaves the cause in
// files::LastWriteFailure.
enum class TCopyWrite { Written, Declined, Failed };
TCopyWrite WritePageCopy(const TPageDocument& document, const std::string& fileName,
                         bool askOverwrite);
