// A 30-link flat menu as its window paints it: against a checked-in image, and the facts that
// image must show.
#include <QFontMetrics>

#include "platform/keys/shortcut.h"
#include "platform/text/wintext.h"
#include "tests/bars/golden_images.h"
#include "tests/bars/menus_fixture.h"
#include "tests/bars/painter_canvas.h"

namespace barstest {
namespace {

// Builds a flat menu of thirty rows from one table, opens it, selects the link at kHot and grabs
// the window once into image_. The tests then read pixels of that image rather than ask the
// controls what they painted. Rows() and shown_ keep the same order, so one index finds a row's
// description, link and rectangle. The ink tests pass over the hot row, whose look has a test of
// its own.
struct Row {
  const char* caption;
  bool beginGroup;
  bool checked;
  TShortCut shortCut;
};

// Six groups of five; every third link checked, short cuts on some.
std::vector<Row> Rows() {
  const char* captions[] = {"Создать",          "Открыть...",   "Сохранить",    "Сохранить как...",
                            "Закрыть",          "Отменить",     "Повторить",    "Вырезать",
                            "Копировать",       "Вставить",     "Найти...",     "Заменить...",
                            "Перейти к строке", "Выделить всё", "Свойства",     "Панели",
                            "Строка состояния", "Линейка",      "Сетка",        "Во весь экран",
                            "Проверка ссылок",  "Орфография",   "Параметры...", "Макросы",
                            "Палитра",          "Содержание",   "Указатель",    "Поиск в справке",
                            "Сайт программы",   "О программе"};
  const TShortCut shortCuts[] = {ShortCut('N', ssCtrl), ShortCut('O', ssCtrl),
                                 ShortCut('S', ssCtrl), ShortCut('S', ssCtrl | ssShift),
                                 ShortCut(VK_F1 + 4, 0)};
  std::vector<Row> rows;
  // Groups begin at 5, 10, 15, 20 and 25; rows 1, 4, 7 up to 28 are checked. Rows 0, 4, 8 up to 28
  // take the five short cuts in turn: row 20 gives 20 / 4 % 5 = 0, the first one again.
  for (int i = 0; i < 30; ++i)
    rows.push_back({captions[i], i % 5 == 0 && i > 0, i % 3 == 1,
                    i % 4 == 0 ? shortCuts[i / 4 % 5] : TShortCut(0)});
  return rows;
}

class BarMenusGolden : public PainterCanvas {
 protected:
  struct Shown {
    TbxBarItemLink* link;
    TRect rect;  // window coordinates
  };

  void SetUp() override {
    PainterCanvas::SetUp();
    form_ = std::make_unique<MenuForm>(bmsFlat);
    popup_ = std::make_unique<TbxBarPopupMenu>(form_->f.form.get(), form_->f.manager);
    for (const Row& row : Rows()) {
      auto* button = form_->f.Make<TbxBarButton>("Row", std::string(row.caption));
      button->SetShortCut(row.shortCut);
      if (row.checked) {
        button->SetButtonStyle(bsChecked);
        button->SetDown(true);
      }
      popup_->ItemLinks().AddItem(button)->SetBeginGroup(row.beginGroup);
    }
    // Open returns after the wait for exposure, so the controls selected and measured below belong
    // to a window on the screen.
    menu_ = form_->Open(popup_->ItemLinks(), {20, 0});
    // Selected before the grab, or the image would hold no hot link.
    menu_->SelectItemControl(popup_->ItemLinks().Items(kHot)->Control());
    image_ = menu_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 30; ++i) {
      TbxBarItemLink* link = popup_->ItemLinks().Items(i);
      shown_.push_back({link, menu_->ControlRect(*link->Control())});
    }
  }
  void TearDown() override {
    // The menu goes first, as it was opened over the popup's links; then the popup, which was
    // given the form and its manager; the form last.
    menu_->CloseAndFree();
    popup_.reset();
    form_.reset();
    PainterCanvas::TearDown();
  }

  // Dark pixels count as ink: a grey level under 100 of 255, so that pale fills are passed over.
  bool Ink(int x, int y) const { return qGray(image_.pixel(x, y)) < 100; }
  // The leftmost and rightmost inked columns of the row between x0 and x1; {-1, -1} for none.
  std::pair<int, int> InkSpan(const TRect& rect, int x0, int x1) const {
    // Gaps inside the span don't show: ink in columns 12, 13 and 20 gives {12, 20}. A column
    // counts at its first inked pixel, and x1 itself is not looked at.
    std::pair<int, int> span{-1, -1};
    for (int x = x0; x < x1; ++x)
      for (int y = rect.Top; y < rect.Bottom; ++y)
        if (Ink(x, y)) {
          if (span.first < 0) span.first = x;
          span.second = x;
          break;
        }
    return span;
  }
  int CaptionLeft() const { return shown_[0].rect.Left + menu_->PaintedBar().GlyphColumnWidth(); }

  // Row 8 is unchecked and begins no group, and so is row 9, which makes 9 a fair plain row to
  // compare it with.
  static constexpr int kHot = 8;
  std::unique_ptr<MenuForm> form_;
  std::unique_ptr<TbxBarPopupMenu> popup_;
  TbxBarSubMenuControl* menu_ = nullptr;
  QImage image_;
  std::vector<Shown> shown_;
};

TEST_F(BarMenusGolden, MatchesItsImage) { ExpectGolden(image_, "flat_menu_window"); }

TEST_F(BarMenusGolden, EveryLinkShowsAndOnlyGroupsAreSeparated) {
  // All thirty rows must fit without scrolling, since the loop expects a painted rectangle for
  // every one.
  ASSERT_FALSE(menu_->CanScrollDown());
  const int separator = menu_->GetSeparatorSize();
  // With a separator of 0 the rows that begin a group would pass the position check just like the
  // others.
  ASSERT_GT(separator, 0);
  for (int i = 1; i < 30; ++i) {
    SCOPED_TRACE(i);
    const TRect above = shown_[i - 1].rect, rect = shown_[i].rect;
    ASSERT_FALSE(rect.IsEmpty());
    if (!Rows()[i].beginGroup) {
      EXPECT_EQ(rect.Top, above.Bottom);
      continue;
    }
    EXPECT_EQ(rect.Top, above.Bottom + separator);
    // A line across the caption column in the gap, and nothing else there.
    const int x = CaptionLeft() + 10;
    // The first pixel row of the gap stands for its background. The count is of the pixel rows
    // that differ from it, so a gap of one colour gives 0 and fails.
    int lines = 0;
    for (int y = above.Bottom; y < rect.Top; ++y)
      lines += image_.pixel(x, y) != image_.pixel(x, above.Bottom) ? 1 : 0;
    EXPECT_GE(lines, 1);
  }
}

TEST_F(BarMenusGolden, TheHotLinkIsFramedAndTheOthersAreNot) {
  // The outline must be of one colour all round, and differ from a pixel inside near the left or
  // the right end. Without the second condition a row of one flat colour would count as framed.
  auto framed = [&](const TRect& r) {
    const QRgb edge = image_.pixel(r.Left, r.Top);
    for (int x = r.Left; x < r.Right; ++x)
      if (image_.pixel(x, r.Top) != edge || image_.pixel(x, r.Bottom - 1) != edge) return false;
    for (int y = r.Top; y < r.Bottom; ++y)
      if (image_.pixel(r.Left, y) != edge || image_.pixel(r.Right - 1, y) != edge) return false;
    return edge != image_.pixel(r.Left + 3, r.Top + 2) ||
           edge != image_.pixel(r.Right - 3, r.Top + 2);
  };
  EXPECT_TRUE(framed(shown_[kHot].rect));
  // Its inside differs from the same place in a plain link.
  const TRect hot = shown_[kHot].rect, plain = shown_[kHot + 1].rect;
  EXPECT_NE(image_.pixel(hot.Right - 4, hot.Top + hot.Height() / 2),
            image_.pixel(plain.Right - 4, plain.Top + plain.Height() / 2));
  for (int i : {kHot - 1, kHot + 1, 20}) EXPECT_FALSE(framed(shown_[i].rect)) << i;
}

TEST_F(BarMenusGolden, CheckedLinksShowAMarkInTheGlyphColumn) {
  for (int i = 0; i < 30; ++i) {
    if (i == kHot) continue;
    const TRect& r = shown_[i].rect;
    // The search stops two pixels short of the captions, to keep their first letters from passing
    // for a mark.
    const auto mark = InkSpan(r, r.Left, CaptionLeft() - 2);
    EXPECT_EQ(mark.first >= 0, Rows()[i].checked) << i;
  }
}

TEST_F(BarMenusGolden, CaptionsShowWholeAndShortCutsEndInOneColumn) {
  const QFontMetrics metrics(form_->f.manager->Fonts().Font());
  std::vector<int> shortCutRights;
  for (int i = 0; i < 30; ++i) {
    if (i == kHot) continue;
    SCOPED_TRACE(i);
    const TRect& r = shown_[i].rect;
    const int advance = metrics.horizontalAdvance(QString::fromUtf8(Rows()[i].caption));
    const int start = InkSpan(r, CaptionLeft(), r.Right).first;
    ASSERT_GE(start, 0);
    const auto caption = InkSpan(r, start, start + advance + 1);
    // Letters leave blank columns at their sides, so the ink may fall a little short of the
    // advance: for an advance of 60 it must span at least 56.
    EXPECT_GE(caption.second - caption.first, advance - 4);
    // Right of the caption: nothing, or the short cut after a clear gap.
    const auto rest = InkSpan(r, start + advance + 2, r.Right);
    if (!Rows()[i].shortCut) {
      EXPECT_EQ(rest.first, -1);
      continue;
    }
    ASSERT_GE(rest.first, 0);
    EXPECT_GE(rest.first - caption.second, 12);
    shortCutRights.push_back(rest.second);
  }
  // Seven of the eight short cuts get here, as the hot row has one too. The check also keeps
  // minmax_element from an empty list, whose ends could not be read.
  ASSERT_GE(shortCutRights.size(), 5u);
  const auto [low, high] = std::minmax_element(shortCutRights.begin(), shortCutRights.end());
  // The short cuts end in different characters, which may leave different blank columns at the
  // right; hence the 2 pixels.
  EXPECT_LE(*high - *low, 2);
}

}  // namespace
}  // namespace barstest
