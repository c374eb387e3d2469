#pragma once
// "Publish F&ile": sends the active page's file, as it is on disk, to its root's FTP server.
class IEditorPage;

// Does nothing without an open project or when the page is not a file of the project. Errors
// (a refused connection, a failed store) are shown in an error box once the work window is gone
// and the cursor restored.
void PublishFile(const IEditorPage* activePage);
