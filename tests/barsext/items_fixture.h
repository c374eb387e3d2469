#pragma once
// Item tests: a form with a bar manager, a fixed today and a default locale of the test's choice,
// each given back afterwards.
#include <QLocale>

#include "barsext/date/dates.h"
#include "tests/bars/model_fixture.h"

namespace barsexttest {

// The default locale for as long as it lives.
class LocaleScope {
 public:
  explicit LocaleScope(const char* name) { QLocale::setDefault(QLocale(name)); }
  ~LocaleScope() { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

// Today is the given date for as long as it lives.
class TodayScope {
 public:
  TodayScope(int year, int month, int day) {
    bxdate::SetTodayForTesting(bxdate::EncodeDate(year, month, day));
  }
  ~TodayScope() { bxdate::SetTodayForTesting(bxdate::NullDate); }
};

inline double D(int year, int month, int day) { return bxdate::EncodeDate(year, month, day); }

}  // namespace barsexttest
