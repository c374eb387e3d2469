// The tag palette's commands and the editor-mode box act on the active page but stand outside
// the command registry: without a page they are disabled, as the registry's page commands are.
#include "barsext/items/imagecombo.h"
#include "tests/shell/loosepages_fixture.h"

namespace shelltest {
namespace {

class DisabledWithoutPageTest : public PagelessTest {
 protected:
  // The tag commands of every package's sub-menu of "&Tags", and the box.
  std::vector<TbxBarItem*> PageItems() const {
    std::vector<TbxBarItem*> items;
    TbxBarItemLinks& packages = form->MenuOf("Tags")->ItemLinks();
    for (int i = 0; i < packages.Count(); ++i) {
      auto* package = dynamic_cast<TCustombxBarSubItem*>(packages.Items(i)->Item());
      if (!package) continue;
      for (int j = 0; j < package->ItemLinks().Count(); ++j)
        items.push_back(package->ItemLinks().Items(j)->Item());
    }
    items.push_back(form->Bars().EditorModeBox());
    return items;
  }
};

TEST_F(DisabledWithoutPageTest, TagCommandsAndTheModeBoxFollowThePages) {
  const std::vector<TbxBarItem*> items = PageItems();
  ASSERT_GT(items.size(), 20u);
  struct Step {
    const char* command;
    bool pageOpen;
  };
  for (const Step& step : {Step{"", false}, Step{"NewBlankFM", true}, Step{"CloseFileM", false},
                           Step{"NewBlankFM", true}}) {
    SCOPED_TRACE(step.command);
    if (*step.command) form->Action(step.command)->DirectClick();
    ASSERT_EQ(form->PageCount() > 0, step.pageOpen);
    EXPECT_EQ(form->Action("SaveFileM")->Enabled(), step.pageOpen);
    std::vector<std::string> wrong;
    for (TbxBarItem* item : items)
      if (item->Enabled() != step.pageOpen) wrong.push_back(item->objectName().toStdString());
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << items.size() << ", " << wrong.front();
  }
}

}  // namespace
}  // namespace shelltest
