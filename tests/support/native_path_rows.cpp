/*
 * Runs each row's action and searches the text it returns twice: the shown form of the path has to
 * be in it, and the path as the row spells it must not be.
 */
#include "tests/support/native_path_rows.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace testenv {

void ExpectNativePaths(const std::vector<TNativePathRow>& rows,
                       const std::function<void()>& reset) {
  for (const TNativePathRow& row : rows) {
    SCOPED_TRACE(row.place);
    Desktop().Clear();
    if (reset) reset();
    const std::string shown = row.provoke();
    EXPECT_NE(shown.find(files::ShownPathText(row.path)), std::string::npos)
        << std::string(shown);
    EXPECT_EQ(shown.find(row.path), std::string::npos) << std::string(shown);
  }
}

}  // namespace testenv
