// The customizing form's lists as an assistive technology reads them: each entry by its name.
#include <QAccessible>
#include <QListWidget>

#include "barsext/customize/commandslist.h"
#include "barsext/customize/commandspage.h"
#include "barsext/customize/toolbarchecklist.h"
#include "barsext/customize/toolbarspage.h"
#include "tests/barsext/customizingform_fixture.h"

namespace {

using Names = std::vector<std::string>;
using CustomizingFormAccess = barsexttest::CustomizingFormTest;

// Collects names through the accessibility interface, not from the widget's items, so it sees what
// a screen reader would. Children with a role other than ListItem are passed over, and the names
// keep the view's order.
Names Entries(QListWidget& list) {
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
  EXPECT_EQ(view->role(), QAccessible::List);
  Names names;
  for (int i = 0; i < view->childCount(); ++i)
    if (QAccessibleInterface* entry = view->child(i); entry->role() == QAccessible::ListItem)
      names.push_back(wintext::FromQt(entry->text(QAccessible::Name)));
  return names;
}

TEST_F(CustomizingFormAccess, TheListsNameTheirEntriesWithoutAccelerators) {
  UserBar("Standard");
  // A hidden bar is listed too.
  UserBar("Format", false);
  // Category 0 already exists and is renamed here, while Add appends "Edit" after it.
  manager->Categories().SetString(0, "File");
  manager->Categories().Add("Edit");
  // A single ampersand marks an accelerator and is dropped, and a doubled one stands for a literal
  // ampersand: "Fish && Chips" reads as "Fish & Chips".
  for (const char* caption : {"&Open...", "Save &As", "Fish && Chips"}) {
    auto* command = new TbxBarButton(form.get());
    command->SetCaption(caption);
    command->SetCategory(0);
  }
  TbxBarCustomizingForm& customizing = Open();
  EXPECT_EQ(Entries(customizing.Toolbars().List()), (Names{"Standard", "Format"}));
  EXPECT_EQ(Entries(customizing.Commands().Categories()), (Names{"File", "Edit"}));
  EXPECT_EQ(Entries(customizing.Commands().Commands()),
            (Names{"Open...", "Save As", "Fish & Chips"}));
}

}  // namespace
