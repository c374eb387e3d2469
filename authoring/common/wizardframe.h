#pragma once
// The frame of the builder wizards: a header over a notebook of pages and a button row with the
// preview button at the left.
#include <QString>
#include <initializer_list>

class QDialog;
class QLabel;
class QPushButton;
class QStackedWidget;

void LayOutWizard(QDialog& dialog, QLabel* header, QStackedWidget* book, QPushButton* preview,
                  std::initializer_list<QPushButton*> buttons);
// Shows a page and its header (a bold title over a line).
void ShowWizardPage(QStackedWidget* book, QLabel* header, int index, const QString& title,
                    const QString& line);
