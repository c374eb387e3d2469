#include "authoring/common/wizardframe.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

void LayOutWizard(QDialog& dialog, QLabel* header, QStackedWidget* book, QPushButton* preview,
                  std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addWidget(preview);
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(header);
  layout->addWidget(book, 1);
  layout->addLayout(row);
}

void ShowWizardPage(QStackedWidget* book, QLabel* header, int index, const QString& title,
                    const QString& line) {
  book->setCurrentIndex(index);
  header->setText(QString("<b>%1</b><br>%2").arg(title, line));
}
