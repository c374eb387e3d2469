/*
 * Builds the window of a page wizard and switches it between welcome page 0 and a chosen page. The
 * constructor leaves the page stack empty, so a derived form must add its pages before ShowPage is
 * called. EnterPage and BackBtnClick are opposites: they set the OK text and the state of Back and
 * Preview to suit the page.
 */
#include "authoring/common/wizardframe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"

TBuilderWizard::TBuilderWizard(const char* name, const char* caption, TTexts texts, QWidget* parent)
    : QDialog(parent), FTexts(std::move(texts)) {
  setObjectName(name);
  setWindowTitle(caption);
  HeaderLbl = Named(new QLabel, "HeaderLbl");
  Book1 = Named(new QStackedWidget, "Book1");
  ChkBtn = Named(new QPushButton(FTexts.Preview), "ChkBtn");
  BackBtn = Named(new QPushButton(FTexts.Back), "BackBtn");
  OkBtn = Named(new QPushButton(FTexts.Next), "OkBtn");
  OkBtn->setDefault(true);
  CancelBtn = Named(new QPushButton("Cancel"), "CancelBtn");
  HelpBtn = Named(new QPushButton("&Help"), "HelpBtn");
  ChkBtn->setEnabled(false);
  BackBtn->setEnabled(false);
  auto* row = new QHBoxLayout;
  row->addWidget(ChkBtn);
  row->addStretch();
  for (QPushButton* button : {BackBtn, OkBtn, CancelBtn, HelpBtn}) row->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(HeaderLbl);
  layout->addWidget(Book1, 1);
  layout->addLayout(row);
  // The virtual handlers run at click time, when the derived form is complete; called from this
  // constructor they would still be pure.
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(BackBtn, &QPushButton::clicked, this, &TBuilderWizard::BackBtnClick);
  connect(ChkBtn, &QPushButton::clicked, this, [this] { ChkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { desktop::Get().ShowHelp(HelpContext()); });
}

// index must be valid in both Book1 and Headers, as operator[] checks nothing.
void TBuilderWizard::ShowPage(int index) {
  Book1->setCurrentIndex(index);
  const auto& [title, line] = FTexts.Headers[index];
  HeaderLbl->setText(QString("<b>%1</b><br>%2").arg(title, line));
}

void TBuilderWizard::EnterPage(int index) {
  ShowPage(index);
  OkBtn->setText(wintext::ToQt("&Готово"_w));
  BackBtn->setEnabled(true);
  ChkBtn->setEnabled(true);
}

// Undoes EnterPage, so Preview cannot be clicked on page 0.
void TBuilderWizard::BackBtnClick() {
  ShowPage(0);
  OkBtn->setText(wintext::ToQt("&Далее >"_w));
  BackBtn->setEnabled(false);
  ChkBtn->setEnabled(false);
}
