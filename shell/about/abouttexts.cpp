/*
 * Holds the about box's two HTML texts as string literals, which last for the whole run and are
 * not to be freed.
 */
#include "shell/about/abouttexts.h"

const char* ReleaseNotesHtml() {
  return "<h3>Brindlepress release notes</h3>"
         "<p><b>4.3</b></p><ul>"
         "<li>Validation of pages with the results in the message list.</li>"
         "<li>Text and code-page conversions of the selection or of the whole page.</li>"
         "<li>Editor pages with highlighting for HTML, CSS, scripts and program languages.</li>"
         "<li>Projects with roots, folders and publishing over FTP.</li></ul>";
}

const char* LicenseHtml() {
  // The adjacent pieces join into one string, so a blank between words must stand inside a piece.
  return "<h3>Licence agreement</h3>"
         "<p>This program is provided as is, without warranty of any kind. You may install and "
         "use it on any number of computers. You may not sell it or distribute modified "
         "copies of it without the maker's written permission.</p>";
}
