/*
 * Builds a dialog of three tabbed pages over one manager, with a close button below them. The
 * button rejects the dialog, so it ends in the same finished signal as the window's own close box.
 * Style changes arrive through UpdateStyle, which hands them to the commands and options pages.
 */
#include "barsext/customize/customizingform.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bars/manager.h"
#include "bars/strings.h"
#include "barsext/customize/commandspage.h"
#include "barsext/customize/optionspage.h"
#include "barsext/customize/toolbarspage.h"
#include "platform/wintext.h"

namespace {

QString Text(TBarString id) { return wintext::ToQt(BarString(id)); }

}  // namespace

TbxBarCustomizingForm::TbxBarCustomizingForm(TbxBarManager& manager)
    : QDialog(manager.OwnerForm(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      manager_(manager),
      pages_(new QTabWidget(this)),
      toolbars_(new TbxToolbarsPage(manager, *this)),
      commands_(new TbxCommandsPage(manager)),
      options_(new TbxOptionsPage(manager)) {
  setWindowTitle(Text(TBarString::Customize));
  // The application's other windows stay usable, which dragging commands onto bars needs.
  setModal(false);
  // Adding a page as a tab also makes the tab widget its parent, which the commands and options
  // pages lack until here.
  pages_->addTab(toolbars_, Text(TBarString::ToolbarsPage));
  pages_->addTab(commands_, Text(TBarString::CommandsPage));
  pages_->addTab(options_, Text(TBarString::OptionsPage));
  auto* close = new QPushButton(Text(TBarString::Close), this);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(bottom);
  resize(366, 310);
}

void TbxBarCustomizingForm::UpdateStyle() {
  commands_->UpdateStyle();
  options_->UpdateOptions();
}
