#include "site/projprop/statform.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "site/common/dialogparts.h"

TStatForm::TStatForm(QWidget* parent) : QDialog(parent) {
  setObjectName("StatForm");
  setWindowTitle("Project statistics");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NewHeaderLabel(this));
  layout->addWidget(Stats.General);
  layout->addWidget(Stats.Roots);
  Stats.CalcBtn->hide();
  auto* row = new QHBoxLayout;
  auto* help = NewNamed<QPushButton>("HelpBtn", "&Help");
  auto* close = NewNamed<QPushButton>("CloseBtn", "Close");
  close->setDefault(true);
  row->addStretch();
  row->addWidget(help);
  row->addWidget(close);
  layout->addLayout(row);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(22); });
}

void TStatForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  if (const TProject* project = Program().CurrentProject)
    findChild<QLabel*>("HeadLbl")->setText(wintext::ToQt(project->Alias));
  QDialog::showEvent(event);
}

int RunStatForm() {
  const TProject* project = Program().CurrentProject;
  if (!project) return desktop::mrCancel;
  TStatForm form;
  form.Stats.Fill(*project);
  return desktop::Get().RunModal(form);
}
