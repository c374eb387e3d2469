/*
 * Builds the dialog that collects a site map's options and puts the finished text into the active
 * page. Two radio buttons choose the kind of map, and RegularRBClick enables the check boxes that
 * belong to the chosen one. OkBtnClick finds the page, has Options read the controls, passes both
 * to BuildSiteMap and enters the result into the editor. Its early returns leave the dialog open
 * with the page untouched; accept runs once the text is in.
 */
#include "site/sitemap/sitemapform.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "platform/desktop/contexthelp.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "shellapi/shellservices.h"
#include "site/sitemap/sitemapbuilder.h"

namespace {

// One number for the Help button and for the form's help context, so that both stay on the same
// topic.
constexpr int kHelpContext = 800;

// The box is made without a parent. It gets the dialog as its parent, and with it an owner, when
// its layout is joined to the dialog's.
QCheckBox* Check(const char* name, const char* text, bool checked) {
  auto* box = Named(new QCheckBox(text), name);
  box->setChecked(checked);
  return box;
}

}  // namespace

TSiteMapForm::TSiteMapForm(QWidget* parent) : QDialog(parent) {
  setObjectName("SiteMapForm");
  setWindowTitle("Site map builder");
  auto* layout = new QVBoxLayout(this);
  auto* heading = Named(new QLabel("Create site map"), "Label1");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  layout->addWidget(Named(new QLabel("Please specify settings "), "Label2"));
  // The two radio buttons end up as children of the same dialog, and Qt makes such siblings
  // exclusive: checking one clears the other without a button group.
  RegularRB = Named(new QRadioButton("Create standard HTML site-map (user-friendly)"), "RegularRB");
  RegularRB->setChecked(true);
  XMLRB = Named(new QRadioButton("Create XML Sitemap (for search engines)"), "XMLRB");
  TitleChk = Check("TitleChk", "Use title of documents", true);
  OnlyHTMLChk = Check("OnlyHTMLChk", "HTML files only", true);
  DescrChk = Check("DescrChk", "Add description", false);
  CurrentRootChk = Check("CurrentRootChk", "Current root only", true);
  FullPathChk = Check("FullPathChk", "Use full paths", false);
  AddHeaderChk = Check("AddHeaderChk", "Add XML header", false);
  LastmodChk = Check("LastmodChk", "With lastmod tag", false);
  // Sets the boxes in a column of their own, 20 pixels in, so that they read as belonging to the
  // radio button added just before.
  auto indented = [layout](std::initializer_list<QCheckBox*> boxes) {
    auto* group = new QVBoxLayout;
    group->setContentsMargins(20, 0, 0, 0);
    for (QCheckBox* box : boxes) group->addWidget(box);
    layout->addLayout(group);
  };
  layout->addWidget(RegularRB);
  indented({TitleChk, OnlyHTMLChk, DescrChk, CurrentRootChk, FullPathChk});
  layout->addWidget(XMLRB);
  indented({AddHeaderChk, LastmodChk});
  auto* ok = Named(new QPushButton("OK"), "OkBtn");
  ok->setDefault(true);
  auto* cancel = Named(new QPushButton("Cancel"), "CloseBtn");
  auto* help = Named(new QPushButton("&Help"), "HelpBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  layout->addLayout(buttons);
  // One connection covers both directions: RegularRB also toggles when choosing XMLRB clears it.
  connect(RegularRB, &QRadioButton::toggled, this, &TSiteMapForm::RegularRBClick);
  connect(ok, &QPushButton::clicked, this, &TSiteMapForm::OkBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, [] { desktop::Get().ShowHelp(kHelpContext); });
  contexthelp::SetContext(this, kHelpContext);
  contexthelp::AddHelpKey(this);
  // RegularRB was checked before the signal was connected, so the first state is set by hand: the
  // five HTML boxes enabled, the two XML ones disabled.
  RegularRBClick();
}

void TSiteMapForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

// Boxes are disabled but not cleared, so the ticks survive a switch to the other kind and back.
void TSiteMapForm::RegularRBClick() {
  const bool html = RegularRB->isChecked();
  for (QCheckBox* box : {TitleChk, OnlyHTMLChk, DescrChk, CurrentRootChk, FullPathChk})
    box->setEnabled(html);
  AddHeaderChk->setEnabled(!html);
  LastmodChk->setEnabled(!html);
}

// Disabled boxes are read as well: with XML chosen, UseTitles is still true if TitleChk is ticked.
// Xml tells which kind is wanted.
TSiteMapOptions TSiteMapForm::Options() const {
  TSiteMapOptions options;
  options.Xml = XMLRB->isChecked();
  options.UseTitles = TitleChk->isChecked();
  options.OnlyHtml = OnlyHTMLChk->isChecked();
  options.Descriptions = DescrChk->isChecked();
  options.CurrentRootOnly = CurrentRootChk->isChecked();
  options.FullPaths = FullPathChk->isChecked();
  options.XmlHeader = AddHeaderChk->isChecked();
  options.LastMod = LastmodChk->isChecked();
  return options;
}

void TSiteMapForm::OkBtnClick() {
  TMyEdit* editor = Shell() ? Shell()->ActiveEditor() : nullptr;
  const TProject* project = Program().CurrentProject;
  const TUnit* page = editor && project && editor->IsProjectFile()
                          ? project->GetUnit(editor->FRootIndex, editor->FUnitIndex)
                          : nullptr;
  // One message answers several cases: no shell, no active editor, no open project, or an active
  // file that is not the project's.
  if (!page) {
    desktop::MessageDlg(
        "Карта сайта вставляется в страницу проекта, где стоит курсор. Откройте страницу проекта и поставьте курсор на место карты."_w,
        desktop::Icon::Information, desktop::mbOK);
    return;
  }
  // An XML map belongs in a file of its own, not in the middle of a page.
  if (XMLRB->isChecked() && page->UnitType.TypeId == 0 &&
      desktop::MessageDlg("Вставить XML-карту сайта в HTML-страницу "_w + page->Name + "?",
                          desktop::Icon::Question,
                          desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return;
  std::string map;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    map = BuildSiteMap(*project, *page, Options());
  } catch (const ESiteMapRead& error) {
    // The wait cursor is taken off before the message, so that the user does not answer it under
    // an hourglass.
    QApplication::restoreOverrideCursor();
    // The exception's text is shown as a path, so whoever throws ESiteMapRead must put the bare
    // file path in it.
    desktop::MessageDlg("Невозможно прочитать файл "_w + files::ShownPathText(error.what()),
                        desktop::Icon::Error, desktop::mbOK);
    return;
  }
  QApplication::restoreOverrideCursor();
  editor->BeginUndoBlock();
  editor->EnterText(map);
  editor->EndUndoBlock();
  accept();
}

// The form lives for one run, so each opening starts from the default options.
int RunSiteMapForm() {
  TSiteMapForm form;
  return desktop::Get().RunModal(form);
}
