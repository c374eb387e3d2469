// Qt's file dialog lists sizes and dates the Russian way whatever the system's locale.
#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <map>

#include "platform/desktop/shownfilecolumns.h"
#include "platform/files/files.h"
#include "platform/time/datetime.h"
#include "tests/support/test_env.h"

namespace {

TEST(InPassingFileDialog, SizesAndDatesAreRussian) {
  const std::string dir = testenv::FreshDir("filecolumns");
  // 45875 / 1024 is about 44.799, which rounds to the expected 44,8; 512 is below 1024, so it
  // stays a count of bytes.
  const std::pair<const char*, size_t> files[] = {{"photo.jpg", 45875}, {"a.txt", 512}};
  for (const auto& [name, bytes] : files) {
    ASSERT_TRUE(WriteFileBytes(dir + name, std::string(bytes, 'x')));
    ASSERT_TRUE(SetFileAge(dir + name, EncodeDate(2026, 12, 16) + EncodeTime(14, 5, 0)));
  }
  QFileSystemModel model;
  const QModelIndex root = model.setRootPath(QString::fromStdString(files::ToNative(dir)));
  TShownFileColumns shown;
  shown.setSourceModel(&model);
  // QFileSystemModel reads a folder in a thread of its own and adds the rows through the event
  // loop, so rowCount may still be 0 right after setRootPath.
  ASSERT_TRUE(testenv::WaitFor([&] { return model.rowCount(root) == 2; }));
  std::map<std::string, std::pair<std::string, std::string>> listed;
  // An index belongs to one model, so the root is mapped before the proxy is asked for rows.
  const QModelIndex shownRoot = shown.mapFromSource(root);
  // Columns 0, 1 and 3 of QFileSystemModel are name, size and modification date; 2 is the type.
  for (int row = 0; row < shown.rowCount(shownRoot); ++row)
    listed[shown.index(row, 0, shownRoot).data().toString().toStdString()] = {
        shown.index(row, 1, shownRoot).data().toString().toStdString(),
        shown.index(row, 3, shownRoot).data().toString().toStdString()};
  EXPECT_EQ(listed["photo.jpg"],
            std::make_pair(std::string("44,8 КБ"), std::string("16 дек 2026 14:05")));
  EXPECT_EQ(listed["a.txt"].first, "512 байт");
}

}  // namespace
