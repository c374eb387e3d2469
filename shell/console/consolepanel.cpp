/*
 * Puts the script editor beside a narrow run button and keeps a mark telling whether the text came
 * from elsewhere, which the owner reads to choose the origin a run gets.
 */
#include "shell/console/consolepanel.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "platform/text/wintext.h"
#include "project/text/textroutines.h"

TConsolePanel::TConsolePanel(std::function<void()> run, QWidget* parent) : QWidget(parent) {
  ConsoleEd = new QPlainTextEdit(this);
  ConsoleEd->setObjectName("ConsoleEd");
  ConsoleEd->setLineWrapMode(QPlainTextEdit::NoWrap);
  ExecBtnPan = new QPushButton(wintext::ToQt("Пуск"_w), this);
  ExecBtnPan->setObjectName("ExecBtnPan");
  ExecBtnPan->setFixedWidth(33);
  ExecBtnPan->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ConsoleEd, 1);
  layout->addWidget(ExecBtnPan);
  connect(ExecBtnPan, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
  // Typing into a foreign script keeps its mark, since only an empty document clears it here;
  // otherwise one changed letter would make it the user's own.
  connect(ConsoleEd, &QPlainTextEdit::textChanged, this, [this] {
    if (ConsoleEd->document()->isEmpty()) foreign_ = false;
  });
}

std::vector<std::string> TConsolePanel::Lines() const {
  return SplitToList(wintext::FromQt(ConsoleEd->toPlainText()), "\n");
}

void TConsolePanel::SetText(const std::string& text) {
  QString qt = wintext::ToQt(text);
  qt.remove('\r');
  ConsoleEd->setPlainText(qt);
  foreign_ = false;
}

void TConsolePanel::LoadForeign(const std::string& text) {
  SetText(text);
  // Set after SetText, which ends by clearing the mark.
  foreign_ = true;
}
