/*
 * Registers the project file type for the desktop by writing a MIME package under the user's data
 * directory and then the file associations with a project entry added.
 */
#include "shell/mimetype.h"

#include <QStandardPaths>
#include <string>

#include "project/settings/fileassoc.h"
#include "project/settings/filesopt.h"

bool RegisterProjectMimeType(const TFilesOpt& fileTypes) {
  const std::string package =
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                  "  <mime-type type=\"") +
      kProjectMimeType +
      "\">\n"
      "    <comment>Brindlepress project</comment>\n"
      "    <glob pattern=\"*.bpj\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  const std::string dataHome =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
  const bool written =
      fileassoc::WriteNative(dataHome + "/mime/packages/brindlepress-bpj.xml", package);
  // The project entry goes into a copy; the caller's table stays as it was.
  TFilesOpt table = fileTypes;
  table.Kinds.push_back({"Project", {{"bpj", true, true, false, kProjectMimeType}}});
  // WriteAssociations stands first so that it runs even when the package could not be written.
  return fileassoc::WriteAssociations(table) && written;
}
