/*
 * Assembles the dialog from three pages built on the same manager, plus a bottom row with the help
 * and close buttons. The dialog does not end the customizing mode itself: closing goes through
 * QDialog's reject, and whoever listens to its finished signal reacts. Style and help button
 * changes are pushed in from outside through the two update methods.
 */
#include "barsext/customize/customizedialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "barsext/customize/commandspage.h"
#include "barsext/customize/optionspage.h"
#include "barsext/customize/toolbarspage.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"

namespace {

QString Text(TBarString id) { return wintext::ToQt(BarString(id)); }

// The glyph with its bottom-left pixel's colour transparent.
QPixmap TransparentGlyph(const QImage& glyph) {
  QPixmap pixmap = QPixmap::fromImage(glyph);
  // A null image has height 0, so the key pixel's row would be -1.
  if (glyph.isNull()) return pixmap;
  // In a glyph 16 pixels high this is pixel (0, 15); every pixel of that colour becomes
  // transparent, not just the corner.
  const QColor key = glyph.pixelColor(0, glyph.height() - 1);
  pixmap.setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
  return pixmap;
}

}  // namespace

TbxBarCustomizingForm::TbxBarCustomizingForm(TbxBarManager& manager)
    : QDialog(manager.OwnerForm(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      manager_(manager),
      pages_(new QTabWidget(this)),
      toolbars_(new TbxToolbarsPage(manager, *this)),
      commands_(new TbxCommandsPage(manager)),
      options_(new TbxOptionsPage(manager)),
      help_(new QToolButton(this)) {
  setWindowTitle(Text(TBarString::Customize));
  setModal(false);
  // The commands and options pages were created without a parent; adding them as tabs gives them
  // one, which then owns them.
  pages_->addTab(toolbars_, Text(TBarString::ToolbarsPage));
  pages_->addTab(commands_, Text(TBarString::CommandsPage));
  pages_->addTab(options_, Text(TBarString::OptionsPage));
  help_->setFixedSize(24, 23);
  connect(help_, &QToolButton::clicked, this, [&manager] {
    // The manager's handler runs first, and the help topic follows unless the context is 0.
    if (manager.Events.OnHelpButtonClick) manager.Events.OnHelpButtonClick(manager);
    if (manager.Options.HelpContext != 0) desktop::Get().ShowHelp(manager.Options.HelpContext);
  });
  UpdateHelpButton();
  auto* close = new QPushButton(Text(TBarString::Close), this);
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(help_);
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

void TbxBarCustomizingForm::UpdateHelpButton() {
  const QPixmap glyph = TransparentGlyph(manager_.HelpButtonGlyph());
  help_->setIcon(glyph);
  // Taking the glyph's own size keeps a large glyph from being scaled down to the style's default
  // icon size.
  help_->setIconSize(glyph.size());
  help_->setVisible(manager_.ShowHelpButton());
}
