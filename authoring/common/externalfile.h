#pragma once
// The external-file step the style and script builders share: browsing for a file (linked from a
// project page), viewing its source, and turning it into the reference the page writes.
#include <string>

class QLineEdit;
class TMyEdit;

// The active page when it is a file of the open project; nullptr otherwise.
TMyEdit* ActiveProjectPage();

// The open dialog; the chosen file, linked from a project page ("" when cancelled).
std::string BrowseLinkedFile(const std::string& filter, const std::string& title);
// The open dialog; the chosen file goes into edit, linked from a project page.
void BrowseExternalFile(QLineEdit* edit, const std::string& filter, const std::string& title);

// Shows an existing file in the source view; "Файл не найден" for a missing one.
void ViewFileSource(const std::string& path);

// The reference to the file typed in the file box. checked: the file must exist ("Файл не
// найден" otherwise). copy: the file is copied beside the active page after the overwrite
// question, and referenced by its bare name. Neither: the typed text. checked without copy: the
// file URL. False when the file is missing or the overwrite was refused.
bool ExternalReference(const std::string& path, bool checked, bool copy, bool doCopy,
                       std::string& reference);
