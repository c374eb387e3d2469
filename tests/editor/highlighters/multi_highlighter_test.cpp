// The multi-language highlighter with stub highlighters: markers, segments, ranges, scheme
// changes, hooks and persistence.
#include <gtest/gtest.h>

#include <map>

#include "editor/highlighters/highlighter_multi.h"
#include "tests/editor/highlighters/token_dump.h"
#include "tests/editor/stub_highlighter.h"

namespace {

using namespace hltest;

// A stub whose range can be set from outside and is carried from line to line.
class TRangedStub : public TStubHighlighter {
 public:
  TRangeState GetRange() const override { return range; }
  void SetRange(TRangeState value) override { range = value; }
  void ResetRange() override { range = 0; }
  // Public so that a test can plant a state, or read back what the multi-highlighter restored.
  TRangeState range = 0;
};

// Sets up one multi-highlighter with html as its default. The stubs block and other serve as
// scheme highlighters, and each test adds the schemes it needs.
class MultiHighlighterTest : public testing::Test {
 public:
  MultiHighlighterTest() { multi.SetDefaultHighlighter(&html); }

  // Schemes are appended, so the order of calls decides both their priority and their number in
  // the range. Tests keep the returned reference and use it after adding further schemes, so it
  // has to stay valid.
  TScheme& AddScheme(const char* start, const char* end, TCodeCustomHighlighter* highlighter,
                     bool caseSensitive = true) {
    TScheme& scheme = multi.Schemes().Add();
    scheme.SetCaseSensitive(caseSensitive);
    scheme.SetStartExpr(start);
    scheme.SetEndExpr(end);
    scheme.SetHighlighter(highlighter);
    return scheme;
  }
  TScheme& AddServerScript() { return AddScheme("<\\%", "\\%>", &block); }

  // "text:owner" per token, "|" between: D the default stub's style, A and B the block stubs',
  // M a marker style, - none.
  std::string Tokens(const std::string& line) {
    std::string out;
    for (const TToken& token : ScanLine(multi, line)) {
      if (!out.empty()) out += "|";
      out += token.text + ":" + Owner(token.style);
    }
    return out;
  }
  // Styles are told apart by address, not by content, since all stubs are of one class. Markers
  // are tried first, and "?" shows a style that belongs to none of the known owners.
  std::string Owner(const TCodeHighlighterAttributes* style) const {
    if (!style) return "-";
    for (int i = 0; i < multi.Schemes().Count(); ++i)
      if (style == &multi.Schemes()[i].MarkerAttri()) return "M";
    for (auto [stub, name] : {std::pair{&html, "D"}, {&block, "A"}, {&other, "B"}})
      for (int i = 0; i < stub->GetAttributeCount(); ++i)
        if (style == stub->GetAttribute(i)) return name;
    return "?";
  }

  // Declared before multi, so that multi is destroyed first, while the highlighters it refers to
  // still exist.
  TRangedStub html, block, other;
  TCodeMultiHighlighter multi;
};

class MultiHighlighterCases : public MultiHighlighterTest {
 public:
  // An empty body makes the fixture a concrete class, so the table test can build a new one for
  // each row.
  void TestBody() override {}
};

struct TMarkerCase {
  const char* title;
  // Runs on a new fixture before the range is reset and the first line is scanned.
  std::function<void(MultiHighlighterCases&)> setUp;
  std::vector<std::pair<std::string, std::string>> lines;  // line, its tokens
  // 0 means that the default highlighter is in charge. Otherwise it is the number of the open
  // scheme, counted from 1.
  int endScheme;  // bits 0-2 of the range at the end
};

TEST_F(MultiHighlighterTest, MarkersCutLinesIntoSegmentsOfTheHighlighterInCharge) {
  const std::vector<TMarkerCase> cases = {
      {"a line without markers", [](auto& t) { t.AddServerScript(); },
       {{"ab cd", "ab:D| :D|cd:D"}}, 0},
      {"a block on one line", [](auto& t) { t.AddServerScript(); },
       {{"a<% x %>b", "a:D|<%:M| :A|x:A| :A|%>:M|b:D"}}, 0},
      {"a block left open and continued", [](auto& t) { t.AddServerScript(); },
       {{"a<% x", "a:D|<%:M| :A|x:A"}, {"y %>z", "y:A| :A|%>:M|z:D"}}, 0},
      {"a block still open after a whole line", [](auto& t) { t.AddServerScript(); },
       {{"<%", "<%:M"}, {"x <x", "x:A| :A|<:A|x:A"}}, 1},
      {"collection order beats the leftmost match",
       [](auto& t) {
         // In "ab!" the second scheme would match "a" at the start, but the first scheme's "b" at
         // index 1 is taken, so "a" stays default text.
         t.AddScheme("b+", "!", &t.block);
         t.AddScheme("a", "!", &t.other);
       },
       {{"ab!", "a:D|b:M|!:M"}}, 0},
      {"a start marker right before its end marker", [](auto& t) { t.AddServerScript(); },
       {{"a<%%>b", "a:D|<%:M|%>:M|b:D"}}, 0},
      {"several blocks and schemes on one line",
       [](auto& t) {
         t.AddServerScript();
         t.AddScheme("\\[", "\\]", &t.other);
       },
       {{"<%b%>[a]c", "<%:M|b:A|%>:M|[:M|a:B|]:M|c:D"}}, 0},
      {"letter case ignored when the scheme says so",
       [](auto& t) { t.AddScheme("<\\?php", "\\?>", &t.block, false); },
       {{"<?PHP x?>", "<?PHP:M| :A|x:A|?>:M"}}, 0},
      {"no default highlighter",
       [](auto& t) {
         t.AddServerScript();
         // Without a default highlighter the line becomes one token without style and the block's
         // markers are not picked out. An empty line gives no token at all.
         t.multi.SetDefaultHighlighter(nullptr);
       },
       {{"a<% x %>b", "a<% x %>b:-"}, {"", ""}}, 0},
      {"a disabled scheme highlighter",
       [](auto& t) {
         t.AddServerScript();
         // With its highlighter disabled the scheme opens no block, so even the marker characters
         // are default text.
         t.block.SetEnabled(false);
       },
       {{"a<% x %>b", "a:D|<%:D| :D|x:D| :D|%>:D|b:D"}}, 0},
      {"a start marker dropped by its check",
       [](auto& t) {
         // A length of 0 cancels the marker. The text up to the end marker then belongs to the
         // default highlighter, yet "%>" is still coloured as a marker.
         t.AddServerScript().OnCheckStartMarker = [](QObject*, int&, int& length, std::string&,
                                                     int) { length = 0; };
       },
       {{"a<% x %>b", "a:D|<%:D| :D|x:D| :D|%>:M|b:D"}}, 0},
      {"^ matches just after the previous marker",
       [](auto& t) { t.AddScheme("^a", "b", &t.block); },
       {{"abab", "a:M|b:M|a:M|b:M"}, {"xab", "xab:D"}}, 0},
  };
  for (const TMarkerCase& c : cases) {
    MultiHighlighterCases t;
    c.setUp(t);
    // Reset once per case and not per line, so a block left open on one line carries on into the
    // next.
    t.multi.ResetRange();
    for (const auto& [line, tokens] : c.lines) EXPECT_EQ(t.Tokens(line), tokens) << c.title;
    EXPECT_EQ(t.multi.GetRange() & 7, c.endScheme) << c.title;
  }
}

TEST_F(MultiHighlighterTest, RangePacksTheSchemeAndBothHighlightersStates) {
  // Takes number 1, so that the server script becomes scheme 2 and the number in the range differs
  // from the simplest case.
  AddScheme("x", "y", &other);
  AddServerScript();
  multi.ResetRange();
  // Set before the scan, because the state the default highlighter has when the block opens is the
  // one that is packed.
  html.range = 5;
  ScanLine(multi, "a<%");
  block.range = 9;
  // The scheme number takes bits 0 to 2, its highlighter's state bits 3 to 6, and the default's
  // state the bits above: 640 + 72 + 2 = 714.
  EXPECT_EQ(multi.GetRange(), (5 << 7) | (9 << 3) | 2);

  // Cleared so that the values found below can come only from SetRange.
  html.range = block.range = 0;
  multi.SetRange((6 << 7) | (3 << 3) | 2);
  EXPECT_EQ(html.range, 6);
  EXPECT_EQ(block.range, 3);
  EXPECT_EQ(Tokens("b%>c"), "b:A|%>:M|c:D");
  EXPECT_EQ(html.range, 6) << "the default highlighter goes on from where the block opened";
  // With no block open the scheme number is 0 and the default's state moves down to bit 3, giving
  // 48.
  EXPECT_EQ(multi.GetRange(), 6 << 3);
}

TEST_F(MultiHighlighterTest, StoredRangeOfASchemeWithoutHighlighterGivesOneTokenWithoutStyle) {
  // Held by pointer so that the test can destroy it while the scheme still refers to it.
  auto lost = std::make_unique<TRangedStub>();
  AddScheme("<\\%", "\\%>", lost.get());
  multi.ResetRange();
  ScanLine(multi, "a<% x");
  const TRangeState open = multi.GetRange();
  // The rest of the test means nothing unless the stored range really lies inside the block.
  ASSERT_EQ(open & 7, 1);

  lost.reset();
  EXPECT_EQ(multi.Schemes()[0].Highlighter(), nullptr);
  multi.SetRange(open);
  EXPECT_EQ(Tokens("y z"), "y z:-");
  EXPECT_EQ(multi.GetRange() & 7, 1);
  // The end expression belongs to the scheme, so the block still closes without a highlighter. The
  // text before the marker is one token without style.
  EXPECT_EQ(Tokens("y %>z"), "y :-|%>:M|z:D");
  EXPECT_EQ(multi.GetRange() & 7, 0);

  // Scanned anew, the lines are the default highlighter's.
  multi.ResetRange();
  // From a fresh start the scheme opens no block, since it has no highlighter to hand the text to.
  EXPECT_EQ(Tokens("a<% x"), "a:D|<%:D| :D|x:D");
  EXPECT_EQ(multi.GetRange(), 0);
}

TEST_F(MultiHighlighterTest, StoredRangeOfADisabledSchemeHighlighterReachesNoHighlighter) {
  AddServerScript();
  multi.ResetRange();
  ScanLine(multi, "<% x");
  const TRangeState open = multi.GetRange();
  block.SetEnabled(false);
  block.fault = TStubHighlighter::fkThrow;  // any scan of the disabled highlighter fails
  multi.SetRange(open);
  // The end marker still closes the block, and after it the default highlighter takes over again.
  EXPECT_EQ(Tokens("x %> y"), "x :-|%>:M| :D|y:D");
}

TEST_F(MultiHighlighterTest, PackingLimitsRaiseClearErrors) {
  for (int i = 0; i < 8; ++i) AddServerScript();
  // A ninth scheme is refused, and the failed call must not leave a half-added one behind.
  EXPECT_THROW(multi.Schemes().Add(), ERangePacking);
  EXPECT_EQ(multi.Schemes().Count(), 8);

  multi.ResetRange();
  ScanLine(multi, "<%");
  // The scheme highlighter's state has four bits, so 15 is the largest that fits. 16 must raise an
  // error, as it would otherwise spill into the default's bits.
  block.range = 16;
  EXPECT_THROW(multi.GetRange(), ERangePacking);
  block.range = 15;
  EXPECT_EQ(multi.GetRange() >> 3 & 15, 15);
}

TEST_F(MultiHighlighterTest, NestedMultiHighlighterSwitchesToTheNestedPackingAndAllowsMoreSchemes) {
  TCodeMultiHighlighter inner;
  inner.SetDefaultHighlighter(&other);
  // A scheme that holds another multi-highlighter changes how ranges are packed, because the inner
  // one has a packed range of its own to store.
  AddScheme("\\{", "\\}", &inner);
  EXPECT_EQ(multi.RangePacking(), TCodeMultiHighlighter::rpNested);
  // This makes ten schemes, more than the eight that the default packing allows.
  for (int i = 0; i < 9; ++i) AddServerScript();
  multi.ResetRange();
  ScanLine(multi, "a{b");
  // The state sits two levels down, in the default highlighter of the inner one, and has to
  // survive the outer packing.
  other.range = 7;
  const TRangeState range = multi.GetRange();
  EXPECT_EQ(range & 15, 2);
  multi.SetRange(0);
  EXPECT_EQ(multi.GetRange(), range) << "0 changes nothing";
  // Cleared so that the 7 seen below must have come back through both levels.
  other.range = 0;
  multi.SetRange(range);
  EXPECT_EQ(other.range, 7);
  EXPECT_EQ(Tokens("c}d"), "c:B|}:M|d:D");

  // The packing follows the highlighters that the schemes hold. This also lets go of inner before
  // it is destroyed at the end of the test.
  multi.Schemes()[0].SetHighlighter(nullptr);
  EXPECT_EQ(multi.RangePacking(), TCodeMultiHighlighter::rpDefault);
}

TEST_F(MultiHighlighterTest, CustomRangeEventPacksTheRange) {
  AddServerScript();
  std::vector<TRangeOperation> calls;
  multi.SetOnCustomRange([&](TCodeMultiHighlighter*, TRangeOperation op, TRangeState& range) {
    calls.push_back(op);
    // On roGet the handler supplies the range by writing to its argument. On roSet it receives the
    // value, and this one ignores it.
    if (op == TRangeOperation::roGet) range = 42;
  });
  EXPECT_EQ(multi.RangePacking(), TCodeMultiHighlighter::rpCustom);
  EXPECT_EQ(multi.GetRange(), 42);
  multi.SetRange(1);
  // One call per operation: neither installing the handler nor reading the packing may call it.
  EXPECT_EQ(calls, (std::vector{TRangeOperation::roGet, TRangeOperation::roSet}));
}

TEST_F(MultiHighlighterTest, InvalidExpressionsAreRejectedWithTheirPosition) {
  TScheme& scheme = AddServerScript();
  try {
    // The unclosed group makes the expression invalid, so the setter has to throw.
    scheme.SetStartExpr("a(b");
    FAIL() << "no error";
  } catch (const EPattern& e) {
    EXPECT_EQ(std::string(e.what()),
              "\"a(b\" is not a valid Regular Expression.\rError (pos " +
                  std::to_string(e.ErrorPosition()) + "): " +
                  TPattern::GetErrorText(e.ErrorNumber()).substr(15));
    EXPECT_EQ(std::string(e.what()).find("TPattern"), std::string::npos);
  }
  // A rejected expression leaves the former one in force.
  EXPECT_EQ(scheme.StartExpr(), "<\\%");
  EXPECT_NO_THROW(CheckRegularExpression("<(\\?php)"));
}

TEST_F(MultiHighlighterTest, ChangesOfSchemesAndHeldHighlightersReachTheChain) {
  int notified = 0;
  struct TCounter {
    int* count;
    void Changed(QObject*) { ++*count; }
  } counter{&notified};
  multi.HookAttributeChange(TNotifyMethod::Of<&TCounter::Changed>(&counter));
  TScheme& scheme = AddScheme("<\\%", "\\%>", &block, false);
  // Adding the scheme may notify too, so counting starts again here.
  notified = 0;
  scheme.SetStartExpr("<\\%");
  // Setting the expression that is already in force is no change and must stay silent.
  scheme.SetStartExpr("<\\%");
  EXPECT_EQ(notified, 0);
  scheme.SetEndExpr("\\%>>");
  EXPECT_EQ(notified, 1);
  scheme.MarkerAttri().SetForeground(0x123456);
  block.GetAttribute(0)->SetForeground(0x654321);
  html.GetAttribute(0)->SetForeground(0x654321);
  // One from the end expression and one each from the marker style, the scheme's highlighter and
  // the default highlighter.
  EXPECT_EQ(notified, 4);
}

TEST_F(MultiHighlighterTest, ExpressionChangesTakeEffectOnTheNextLine) {
  TScheme& scheme = AddServerScript();
  multi.ResetRange();
  EXPECT_EQ(Tokens("a<%b%>"), "a:D|<%:M|b:A|%>:M");
  // Changed after a line has been scanned, so expressions prepared for that scan must not be used
  // again.
  scheme.SetStartExpr("\\[");
  scheme.SetEndExpr("\\]");
  EXPECT_EQ(Tokens("[b]"), "[:M|b:A|]:M");
  scheme.SetCaseSensitive(false);
  scheme.SetStartExpr("q");
  // "Q" matches the start expression "q" only if the new case setting has reached the matcher as
  // well.
  EXPECT_EQ(Tokens("Qb]"), "Q:M|b:A|]:M");
}

TEST_F(MultiHighlighterTest, DestroyedHighlightersAreDroppedEverywhere) {
  auto shared = std::make_unique<TRangedStub>();
  multi.SetDefaultHighlighter(shared.get());
  AddScheme("a", "b", shared.get());
  AddScheme("c", "d", shared.get());
  // Three places refer to this highlighter, and its destruction must clear them all, or the scan
  // below would use a dead object.
  shared.reset();
  EXPECT_EQ(multi.DefaultHighlighter(), nullptr);
  EXPECT_EQ(multi.Schemes()[0].Highlighter(), nullptr);
  EXPECT_EQ(multi.Schemes()[1].Highlighter(), nullptr);
  EXPECT_EQ(Tokens("acb"), "acb:-");
  // A multi-highlighter cannot be its own default, since scanning would then call itself without
  // end.
  EXPECT_THROW(multi.SetDefaultHighlighter(&multi), std::invalid_argument);
}

TEST_F(MultiHighlighterTest, AttributesListMarkersThenDefaultThenSchemeHighlighters) {
  AddServerScript();
  AddScheme("x", "y", &block);
  const int stub = html.GetAttributeCount();
  // Two markers, then the default's attributes, then those of block once per scheme, although both
  // schemes share it.
  ASSERT_EQ(multi.GetAttributeCount(), 2 + 3 * stub);
  EXPECT_EQ(multi.GetAttribute(0), &multi.Schemes()[0].MarkerAttri());
  EXPECT_EQ(multi.GetAttribute(1)->Name(), "Marker");
  EXPECT_EQ(multi.GetAttribute(2), html.GetAttribute(0));
  EXPECT_EQ(multi.GetAttribute(2 + stub), block.GetAttribute(0));
  EXPECT_EQ(multi.GetAttribute(2 + 2 * stub), block.GetAttribute(0));
  // The index one past the last attribute gives null, not an error.
  EXPECT_EQ(multi.GetAttribute(2 + 3 * stub), nullptr);
  EXPECT_EQ(multi.GetAttribute(0)->Background(), 0x0000FFFFu);
  EXPECT_EQ(multi.GetAttribute(0)->Style(), fsBold);
  EXPECT_EQ(multi.GetLanguageName(), "General Multi-Highlighter");
}

TEST_F(MultiHighlighterTest, RegistryKeepsEachSchemeUnderItsName) {
  TScheme& named = AddServerScript();
  // The name becomes a registry key, under which the marker has a key of its own.
  named.SetSchemeName("HTML_ES");
  named.MarkerAttri().SetBackground(0x112233);
  block.GetAttribute(0)->SetForeground(0x445566);
  html.GetAttribute(0)->SetForeground(0x778899);
  EXPECT_TRUE(multi.SaveToRegistry(RegRoot::CurrentUser, "\\Software\\Test\\Multi"));
  TRegistry registry;
  EXPECT_TRUE(registry.KeyExists("\\Software\\Test\\Multi\\HTML_ES\\Marker"));
  EXPECT_TRUE(registry.KeyExists("\\Software\\Test\\Multi\\DefaultHighlighter"));

  // Overwritten so that the values checked after loading can come only from the registry.
  named.MarkerAttri().SetBackground(0);
  block.GetAttribute(0)->SetForeground(0);
  html.GetAttribute(0)->SetForeground(0);
  EXPECT_TRUE(multi.LoadFromRegistry(RegRoot::CurrentUser, "\\Software\\Test\\Multi"));
  EXPECT_EQ(named.MarkerAttri().Background(), 0x112233u);
  EXPECT_EQ(block.GetAttribute(0)->Foreground(), 0x445566u);
  EXPECT_EQ(html.GetAttribute(0)->Foreground(), 0x778899u);

  AddServerScript();  // no name: the other schemes are still read, the result is false
  named.MarkerAttri().SetBackground(0);
  // The false result reports the scheme without a name. It does not mean that nothing was loaded,
  // as the next check shows.
  EXPECT_FALSE(multi.LoadFromRegistry(RegRoot::CurrentUser, "\\Software\\Test\\Multi"));
  EXPECT_EQ(named.MarkerAttri().Background(), 0x112233u);
}

}  // namespace
