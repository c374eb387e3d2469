/*
 * Builds a small form with bars and a File menu, changes it the way a user would, and prints a bar
 * manager as text. The constructor makes the design and Arrange alters it, so a test can save an
 * arranged form, load it into a fresh design and compare the two Describe strings. Arrange depends
 * on the link positions the constructor sets up. Some tests cut or replace parts of Describe's
 * text, so its wording matters to them.
 */
#include "menus_layout_fixture.h"

#include <sstream>

namespace barstest {

namespace {

// One indented line per link. A glyph shows as its size and the colour of its top left pixel in
// hex: TestGlyph gives glyph=16x16:ffffc000, a link without a glyph gives glyph=0x0.
void DescribeLinks(std::ostringstream& out, const TbxBarItemLinks& links) {
  for (int j = 0; j < links.Count(); ++j) {
    const TbxBarItemLink& link = *links.Items(j);
    const QImage& glyph = link.UserGlyph();
    out << "  " << wintext::FromQt(link.Item()->objectName()) << " group=" << link.BeginGroup()
        << " define=" << int(link.UserDefine()) << " caption='" << link.UserCaption()
        << "' style=" << int(link.UserPaintStyle()) << " width=" << link.UserWidth()
        << " glyph=" << glyph.width() << "x" << glyph.height();
    // A null image has no pixel to read. Without the switch back to decimal the use count after it
    // would print in hex.
    if (!glyph.isNull()) out << ":" << std::hex << glyph.pixel(0, 0) << std::dec;
    out << " visible=" << link.Visible() << " use=" << link.UseCount
        << " recent=" << link.RecentIndex() << "\n";
  }
}

}  // namespace

LayoutForm::LayoutForm(int barCount) {
  // Object names end up in saved layouts, in ini sections such as EditorForm.BarManager.Bar0 and
  // dock names such as EditorForm.PaletteDock, so renaming one changes what the tests must expect.
  form->setObjectName("EditorForm");
  manager->setObjectName("BarManager");
  open = Make<TbxBarButton>("OpenCmd", "&Open");
  save = Make<TbxBarButton>("SaveCmd", "&Save");
  cut = Make<TbxBarButton>("CutCmd", "Cu&t");
  copy = Make<TbxBarButton>("CopyCmd", "&Copy");
  fileMenu = Make<TbxBarSubItem>("FileMenu", "&File");
  auto* sheet = new QWidget(form.get());
  sheet->setObjectName("PaletteSheet");
  paletteDock = new TbxBarDockControl(sheet);
  paletteDock->setObjectName("PaletteDock");
  paletteDock->SetBarManager(manager);
  LinkAll(fileMenu->ItemLinks(), {open, save});
  for (int i = 0; i < barCount; ++i) {
    TbxBar* bar = manager->Bars().Add();
    bar->SetCaption("Bar " + std::to_string(i));
    bar->SetDockingStyle(dsTop);
    bar->SetRow(i);
    bar->SetVisible(true);
    LinkAll(bar->ItemLinks(), {open, save});
  }
  // Bar 0 swaps its two buttons for the File menu; a form with no bars has no bar 0 to change.
  if (barCount > 0) {
    Bar(0).ItemLinks().Clear();
    LinkAll(Bar(0).ItemLinks(), {fileMenu});
  }
}

// Needs at least four bars, as it reaches Bar(3).
void LayoutForm::Arrange() {
  manager->Options.MenusShowRecentItemsFirst = false;
  manager->Images().SetLargeIcons(true);
  manager->Options.MenuAnimations = maSlide;
  manager->Options.ShowHint = false;
  manager->Options.ShowShortCutInHint = true;

  TbxBar& docked = Bar(1);
  docked.SetCaption("Стандартная"_w);
  docked.SetDockingStyle(dsLeft);
  docked.SetDockedDockingStyle(dsBottom);
  docked.SetDockedLeft(3);
  docked.SetDockedTop(40);
  docked.SetRow(2);
  docked.OneOnRow = true;
  TbxBarItemLinks& links = docked.ItemLinks();
  // Open and Save are already at 0 and 1, so Cut lands at 2 and Copy at 3.
  LinkAll(links, {cut, copy});
  links.Items(0)->SetUserPaintStyle(psCaptionGlyph);
  links.Items(0)->SetUserWidth(64);
  links.Items(1)->SetUserCaption("Сохранить всё"_w);
  links.Items(2)->SetVisible(false);
  links.Items(3)->SetUserGlyph(TestGlyph());
  links.Items(3)->SetBeginGroup(true);
  // Two uses of Copy lift its count from 20 to 22; the use of Open after them takes the top place
  // and leaves Copy at recent index 1.
  links.Items(3)->BringToTopInRecentList(true);
  links.Items(3)->BringToTopInRecentList(true);
  links.Items(0)->BringToTopInRecentList(true);

  TbxBar& floating = Bar(2);
  floating.SetDockingStyle(dsNone);
  floating.FloatLeft = 300;
  floating.FloatTop = 200;
  floating.FloatClientWidth = 120;
  floating.FloatClientHeight = 48;
  floating.DockedDockControl = paletteDock;

  TbxBar& inSheet = Bar(3);
  inSheet.SetDockControl(paletteDock);
  inSheet.SetDockedLeft(25);

  TbxBarItemLinks& menu = fileMenu->ItemLinks();
  LinkAll(menu, {copy});
  menu.Items(2)->SetUserCaption("Копия"_w);
  menu.Items(1)->BringToTopInRecentList(true);
}

QImage TestGlyph() {
  QImage glyph(16, 16, QImage::Format_RGB32);
  glyph.fill(qRgb(0x20, 0x40, 0x80));
  for (int x = 0; x < 16; ++x) glyph.setPixel(x, x, qRgb(0xFF, 0xC0, 0x00));
  return glyph;
}

std::string DockName(const TbxDockControl* dock) {
  return dock ? wintext::FromQt(dock->objectName()) : std::string("-");
}

// Options come first, then bars, then sub items; the registry test relies on this order to cut out
// the bars.
std::string Describe(const TbxBarManager& manager) {
  std::ostringstream out;
  out << "options recentFirst=" << manager.Options.MenusShowRecentItemsFirst
      << " fullAfterDelay=" << manager.Options.ShowFullMenusAfterDelay
      << " largeIcons=" << manager.Images().LargeIcons()
      << " animations=" << int(manager.Options.MenuAnimations)
      << " hint=" << manager.Options.ShowHint
      << " shortCutInHint=" << manager.Options.ShowShortCutInHint << "\n";
  for (int i = 0; i < manager.Bars().Count(); ++i) {
    const TbxBar& bar = *manager.Bars().Items(i);
    // A bar that remembers a dock control reports that control's style as its docked one,
    // otherwise the style it keeps itself.
    out << "bar " << i << " '" << bar.Caption() << "' visible=" << bar.Visible()
        << " docking=" << int(bar.DockingStyle()) << " docked="
        << int(bar.DockedDockControl ? bar.DockedDockControl->DockingStyle()
                                     : bar.DockedDockingStyle())
        << " at " << bar.DockedLeft() << "," << bar.DockedTop() << " row=" << bar.Row()
        << " oneOnRow=" << bar.OneOnRow << " float " << bar.FloatLeft << "," << bar.FloatTop << " "
        << bar.FloatClientWidth << "x" << bar.FloatClientHeight
        << " dock=" << DockName(bar.DockControl())
        << " dockedDock=" << DockName(bar.DockedDockControl) << "\n";
    DescribeLinks(out, bar.ItemLinks());
  }
  for (int i = 0; i < manager.GetItemCount(); ++i)
    if (auto* sub = dynamic_cast<const TCustombxBarSubItem*>(manager.GetItem(i))) {
      out << "sub item " << wintext::FromQt(sub->objectName()) << "\n";
      DescribeLinks(out, sub->ItemLinks());
    }
  return out.str();
}

}  // namespace barstest
