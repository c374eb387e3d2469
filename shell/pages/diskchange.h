#pragma once
// The questions about a page's file that another program changed or removed since the page read
// or wrote it. A reload drops what the page holds unsaved, and the question says so.
class TEditorPages;
class TMyEdit;

// On return to the program: Yes reads a changed file again (No is the default of a modified
// page); a removed file, or one that cannot be read, is only told of, the page keeps its text.
void AskAboutDiskChange(TEditorPages& pages, TMyEdit& page);
// Before a save over the file: Yes writes over a change, No reloads the page from the file,
// Cancel leaves both; a removed file is written again on Yes. True when the save may write.
bool MayWriteOverDiskChange(TEditorPages& pages, TMyEdit& page);
