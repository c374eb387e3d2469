/*
 * Ties an edit and a calendar together, using the combo to turn text into a date and back. Typing
 * runs EditChanged, which selects the date in the calendar; a choice in the calendar runs
 * WriteSelection, which sets the text and so comes back through EditChanged. The exchange ends
 * there, because EditChanged does not write to the edit. The combo is held by reference and must
 * outlive the dialog.
 */
#include "barsext/date/datedialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "barsext/date/datecombo.h"
#include "barsext/date/datenavigator.h"
#include "barsext/date/dates.h"
#include "platform/core/muldiv.h"
#include "platform/text/wintext.h"

TbxBarDateDialog::TbxBarDateDialog(const TbxBarDateCombo& combo)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      combo_(combo),
      edit_(new QLineEdit(this)),
      navigator_(new TbxBarDateNavigator(false, this)),
      ok_(AddButton(BarString(TBarString::DateOK))),
      cancel_(AddButton(BarString(TBarString::DateCancel))) {
  setWindowTitle(wintext::ToQt(BarString(TBarString::SelectDate)));
  if (const TbxBarManager* manager = combo.BarManager()) setFont(manager->Fonts().Font());
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  if (combo.ShowTodayButton) {
    today_ = AddButton(BarString(TBarString::Today));
    connect(today_, &QPushButton::clicked, this, [this] {
      navigator_->Dates().SelectDate(bxdate::Today());
      WriteSelection();
    });
  }
  if (combo.ShowClearButton) {
    clear_ = AddButton(BarString(TBarString::DateClear));
    connect(clear_, &QPushButton::clicked, this, [this] {
      navigator_->Dates().SelectDate(bxdate::NullDate);
      WriteSelection();
    });
  }
  navigator_->OnDateChosen = [this] { WriteSelection(); };
  navigator_->OnDateDoubleClicked = [this] { accept(); };
  connect(edit_, &QLineEdit::textChanged, this, &TbxBarDateDialog::EditChanged);
  const double date = combo.Date();
  navigator_->Dates().SetFirstDate(bxdate::IsNullDate(date) ? bxdate::Today() : date);
  edit_->setText(wintext::ToQt(combo.FormatDate(date)));
  // Setting an empty text on an empty edit emits no textChanged, so without this call an item with
  // no date would leave the calendar's initial selection in place.
  EditChanged();
  LayOut();
  edit_->setFocus();
}

QPushButton* TbxBarDateDialog::AddButton(const std::string& caption) {
  return new QPushButton(wintext::ToQt(caption), this);
}

// The calendar under the edit, the buttons in a column on their right: OK and Cancel at the
// top, "Today" and "Clear" at the bottom.
void TbxBarDateDialog::LayOut() {
  // The sizes below come from the calendar's metrics, so these must be current. With a
  // ButtonsHeight of 20 the gap e is 5 and the buttons are 23 high.
  navigator_->UpdateMetrics();
  const int e = navigator_->ButtonsHeight() / 4;
  const int buttonWidth = MulDiv(navigator_->TodayButtonWidth(), 3, 2);
  const int buttonHeight = MulDiv(navigator_->ButtonsHeight(), 7, 6);
  const int editHeight = edit_->sizeHint().height();
  edit_->setGeometry(e, e, navigator_->width(), editHeight);
  navigator_->move(e, e + editHeight + e);
  const int column = e + navigator_->width() + e;
  const int height = 3 * e + editHeight + navigator_->height();
  ok_->setGeometry(column, e, buttonWidth, buttonHeight);
  cancel_->setGeometry(column, e + buttonHeight + e, buttonWidth, buttonHeight);
  // Keeps the place above "Clear" even when that button is absent. With the numbers above it
  // starts 56 above the bottom and "Clear" 28 above it, which leaves a gap of 5.
  if (today_)
    today_->setGeometry(column, height - 2 * e - 2 * buttonHeight, buttonWidth, buttonHeight);
  if (clear_) clear_->setGeometry(column, height - e - buttonHeight, buttonWidth, buttonHeight);
  setFixedSize(column + buttonWidth + e, height);
}

// The date is not clamped here; the item applies its limits when it takes the date.
double TbxBarDateDialog::Date() const { return combo_.ReadDate(wintext::FromQt(edit_->text())); }

void TbxBarDateDialog::EditChanged() {
  const double date = Date();
  // A half-typed date leaves the selection alone, while an empty edit clears it.
  if (!bxdate::IsNullDate(date) || edit_->text().isEmpty()) navigator_->Dates().SelectDate(date);
}

void TbxBarDateDialog::WriteSelection() {
  edit_->setText(wintext::ToQt(combo_.FormatDate(navigator_->Dates().SelStart())));
}
