// The line store under random edits, against a plain model: a vector of lines with their ranges
// and objects. Edits cluster around a moving place, as typing does, and now and then jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editor/buffer/lines.h"

namespace {

struct TModelLine {
  std::string text;
  // A line starts with the value the store must report while no range has been set, so added,
  // inserted and empty lines need no further bookkeeping in the model.
  TRangeState range = kRangeUnscanned;
  void* object = nullptr;
};

// The count is compared first, so the loop cannot index past the model. A failed ASSERT leaves
// only this helper; the calling test goes on with its next step.
void ExpectSame(TCodeEditStringList& list, const std::vector<TModelLine>& model) {
  ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
  int widest = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const TModelLine& line = model[static_cast<size_t>(i)];
    ASSERT_EQ(list.Get(i), line.text) << "line " << i;
    ASSERT_EQ(list.GetLineRange(i), line.range) << "line " << i;
    ASSERT_EQ(list.GetObject(i), line.object) << "line " << i;
    widest = std::max(widest, static_cast<int>(line.text.size()));  // texts hold no tabs
  }
  EXPECT_EQ(list.GetLongestLineLength(), widest);
}

}  // namespace

TEST(LineStoreModel, RandomEditsMatchAPlainList) {
  std::mt19937 random(11);
  TCodeEditStringList list;
  std::vector<TModelLine> model;
  int place = 0;
  int serial = 0;
  // The serial number makes each text different, so a line at the wrong index shows up, and the 0
  // to 29 trailing x let the widest line change.
  auto text = [&] { return "line " + std::to_string(serial++) + std::string(random() % 30, 'x'); };
  for (int step = 0; step < 20000; ++step) {
    const int count = static_cast<int>(model.size());
    // An empty model takes place 0 directly, since a modulo by a count of zero is undefined.
    if (random() % 50 == 0) place = count == 0 ? 0 : static_cast<int>(random() % count);
    // The place moves by -2 to 2 and may end at count, one past the last line. An insert accepts
    // that; the cases that need an existing line test for it first.
    place = std::clamp(place + static_cast<int>(random() % 5) - 2, 0, count);
    const auto at = static_cast<size_t>(place);
    // Nine steps insert on average 2 + 2.5 + 1 = 5.5 lines and delete at most 1 + 3.5 = 4.5, so
    // the list tends to grow.
    switch (random() % 9) {
      case 0:
      case 1: {
        const std::string t = text();
        list.Insert(place, t);
        model.insert(model.begin() + place, TModelLine{t});
        break;
      }
      case 2: {
        const int n = 1 + static_cast<int>(random() % 4);
        list.InsertEmptyLines(place, n);
        model.insert(model.begin() + place, static_cast<size_t>(n), TModelLine{});
        break;
      }
      case 3:
        if (place < count) {
          list.Delete(place);
          model.erase(model.begin() + place);
        }
        break;
      case 4: {
        const int n = 1 + static_cast<int>(random() % 6);
        list.DeleteLineRun(place, n);
        model.erase(model.begin() + place, model.begin() + std::min(count, place + n));
        break;
      }
      case 5:
        if (place < count) {
          const std::string t = text();
          list.Put(place, t);
          model[at].text = t;
        }
        break;
      case 6:
        if (place < count) {
          list.SetLineRange(place, step);
          // The address is only a recognisable non-null value; nothing reads through it.
          list.PutObject(place, &model);
          model[at].range = step;
          model[at].object = &model;
        }
        break;
      case 7:
        if (count > 0) {
          const int other = static_cast<int>(random() % count);
          const int a = std::min(place, count - 1);
          list.Exchange(a, other);
          // The whole entry is swapped, so range and object must travel with the text.
          std::swap(model[static_cast<size_t>(a)], model[static_cast<size_t>(other)]);
        }
        break;
      default: {
        const std::string t = text();
        list.Add(t);
        model.push_back(TModelLine{t});
      }
    }
    ASSERT_GE(list.Capacity(), list.Count());
    if (step % 500 == 0) ExpectSame(list, model);
  }
  ExpectSame(list, model);
  // Shrinking the capacity to the count keeps every line in place.
  list.SetCapacity(list.Count());
  ExpectSame(list, model);
  std::string joined;
  for (size_t i = 0; i < model.size(); ++i) joined += (i ? "\r\n" : "") + model[i].text;
  EXPECT_EQ(list.SaveToBytes(), joined);
}
