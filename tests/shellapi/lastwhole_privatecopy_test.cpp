// The private copy a browser previews: a page whose copy's name would be too long for its folder
// is previewed from the private copies folder, and the base address given there is closed, as an
// XHTML page needs it.
#include <gtest/gtest.h>

#include <QUrl>
#include <QXmlStreamReader>
#include <string>

#include "platform/files/files.h"
#include "platform/files/privatecopies.h"
#include "platform/files/writefailure.h"
#include "shellapi/myedit.h"
#include "tests/support/test_env.h"

namespace {

TEST(LastWholePrivateCopy, ALongNamedXhtmlPageIsPreviewedFromAWellFormedCopy) {
  const std::string folder = testenv::FreshDir("lastwhole-long");
  // With the copy's prefix the name is past the 255 bytes a folder takes.
  const std::string page = folder + std::string(230, 'p') + ".xhtml";
  ASSERT_TRUE(WriteFileBytes(page,
                             "<?xml version=\"1.0\"?>\n"
                             "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>T</title>"
                             "</head><body><img src=\"a.png\" alt=\"\"/></body></html>"));
  TMyEdit editor;
  TPageDocument& doc = editor.Document();
  ASSERT_TRUE(doc.Load(page, false));
  editor.SetCaretXY({1, 2});
  editor.SetSelText("<!-- typed -->");
  ASSERT_TRUE(doc.WriteShownCopy()) << files::LastWriteFailure();
  const std::string copy = files::ToNative(doc.ShownCopy());
  EXPECT_TRUE(copy.starts_with(files::ToNative(files::UserDataDir()) + "copies/")) << copy;
  EXPECT_EQ(files::PageOfPrivateCopy(copy), files::ToNative(page));

  QXmlStreamReader xml(QByteArray::fromStdString(testenv::Slurp(doc.ShownCopy())));
  bool based = false;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"base")
      based = xml.attributes().value("href") ==
              QUrl::fromLocalFile(QString::fromStdString(files::ToNative(folder))).toString();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(based);
}

}  // namespace
