#pragma once
// Hears the spell dialog's show, activate and deactivate events for the spell checker; the
// dialog's own handlers still run.
#include <QObject>
#include <QPointer>

class TSpellCheckerBase;

class TDialogHooks : public QObject {
  Q_OBJECT

 public:
  TDialogHooks(TSpellCheckerBase* checker, QObject* form);
  ~TDialogHooks() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TSpellCheckerBase* checker_;
  QPointer<QObject> form_;
};
