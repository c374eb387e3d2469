#pragma once
// A list box with a check per item: check boxes, radio buttons or check marks, a grey third
// state for check boxes and marks (AllowGrayed), a per-item enabled flag. The user toggles an
// enabled item by a left press in its check column or by Space on the current item; "+" and "-"
// check and uncheck every enabled item of check boxes and marks. Every toggle by the user fires
// OnClickCheck once; every state change fires OnStateChange (index). Radio buttons keep exactly
// one item checked: checking one unchecks the others, unchecking the checked one is refused, and
// a list whose update (BeginUpdate .. EndUpdate) or kind change leaves none checked gets item 0
// checked. Through IniStorage the states are kept in the placement's storage, in the section
// SectionPrefix + ComponentSectionName of the list: "Count" and "Item0", "Item1", ... (0, 1, 2).
#include <QImage>
#include <functional>

#include "controls/auxlistbox.h"
#include "controls/checkstrip.h"
#include "controls/inilink.h"

namespace auxctrls {

class TFormPlacement;

class TAuxCheckListBox : public TAuxCustomListBox {
 public:
  explicit TAuxCheckListBox(QWidget* parent = nullptr);

  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool value) { allowGrayed_ = value; }
  TCheckKind CheckKind() const { return checkKind_; }
  void SetCheckKind(TCheckKind value);

  // Radio buttons read every state but checked as unchecked.
  TCheckBoxState State(int index) const;
  void SetState(int index, TCheckBoxState state);
  bool Checked(int index) const { return State(index) == cbChecked; }
  void SetChecked(int index, bool value) { SetState(index, value ? cbChecked : cbUnchecked); }
  bool ItemEnabled(int index) const { return Model().Item(index).enabled; }
  void SetItemEnabled(int index, bool value);
  // Radio buttons only: the first checked item, else -1. Setting checks max(value, 0).
  int CheckedIndex() const;
  void SetCheckedIndex(int value);
  void CheckAll(TCheckBoxState state, bool enabledOnly);
  // Replaces the items with the other list's, each with its state and enabled flag.
  void AssignItems(const TAuxCheckListBox& other);
  // A toggle as the user makes it; nothing for a disabled item or a bad index.
  void ToggleClickCheck(int index);

  TFormPlacement* IniStorage() const { return link_.Placement(); }
  void SetIniStorage(TFormPlacement* placement) { link_.SetPlacement(placement); }

  void EndUpdate() override;

  std::function<void()> OnClickCheck;
  std::function<void(int index)> OnStateChange;

 protected:
  int TextIndent() const override;
  void DrawIndent(QPainter& painter, QRect indent, int index) const override;
  int MinItemHeight() const override;
  QColor ItemTextColor(int index, bool selected) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QSize CellSize() const;
  bool InCheckColumn(int index, QPoint point) const;
  void StoreState(int index, TCheckBoxState state);
  void NormalizeRadio();
  void SaveStates(TIniLink& link);
  void LoadStates(TIniLink& link);
  std::string IniSectionOf(TIniLink& link) const;

  bool allowGrayed_ = false;
  TCheckKind checkKind_ = ckCheckBoxes;
  QImage strip_;
  TIniLink link_;
};

}  // namespace auxctrls
