/*
 * Draws the parts of Windows visual styles with a QStyle. A class list opens a handle that stands
 * for a theme class; class and part number then select a row of one table, whose TDraw value
 * decides how the part is drawn, measured and given its content area. Calls that ask the style
 * first set it for their duration through TStyleScope, and the helpers read it with Style().
 * Colours and fonts come from the application, not from the layer's style. Calls with an unknown
 * handle fail without touching their outputs.
 */
#include "platform/style/qtvisualstyle.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// What each part is drawn as.
enum class TDraw {
  PushButton,
  Radio,
  Check,
  GroupBox,
  ComboButton,
  Edit,
  Pin,
  GroupCollapse,
  GroupExpand,
  HeaderItem,
  ListItem,
  Frame,
  ProgressBar,
  ProgressChunk,
  Gripper,
  GripperVert,
  Band,
  Chevron,
  // One value for the four directions; Draw takes the direction from the state number.
  ScrollArrow,
  ScrollThumbHorz,
  ScrollThumbVert,
  ScrollPageHorz,
  ScrollPageVert,
  ScrollGripper,
  // Serves both the scroll bar's size box and the status bar's gripper.
  SizeBox,
  SpinUp,
  SpinDown,
  SpinLeft,
  SpinRight,
  StatusPane,
  TabItem,
  TabPane,
  ToolButton,
  ToolDropDown,
  ToolSeparator,
  ToolSeparatorVert,
  Track,
  TreeGlyph,
  CloseButton,
  MinButton,
  MaxButton,
  RestoreButton,
};

// Joins the part as Parts() publishes it with the way this code draws it.
struct TPartDraw {
  TQtThemePart Part;
  TDraw Draw;
};

// The single list of supported parts: a part without a row cannot be drawn or measured. Rows may
// share a TDraw value, and Draw then uses the part number where the difference matters, as for the
// right header item. The table is built once and not changed, so pointers into it stay valid.
const std::vector<TPartDraw>& Table() {
  static const std::vector<TPartDraw> table = {
      {{tcButton, 1, 5, "push button"}, TDraw::PushButton},
      {{tcButton, 2, 8, "radio button"}, TDraw::Radio},
      {{tcButton, 3, 12, "check box"}, TDraw::Check},
      {{tcButton, 4, 2, "group box"}, TDraw::GroupBox},
      {{tcComboBox, 1, 4, "drop-down button"}, TDraw::ComboButton},
      {{tcEdit, 1, 6, "edit text"}, TDraw::Edit},
      {{tcExplorerBar, 3, 3, "header pin"}, TDraw::Pin},
      {{tcExplorerBar, 6, 3, "group collapse"}, TDraw::GroupCollapse},
      {{tcExplorerBar, 7, 3, "group expand"}, TDraw::GroupExpand},
      {{tcHeader, 1, 3, "header item"}, TDraw::HeaderItem},
      {{tcHeader, 3, 3, "header item right"}, TDraw::HeaderItem},
      {{tcListView, 1, 6, "list item"}, TDraw::ListItem},
      {{tcListView, 5, 1, "frame"}, TDraw::Frame},
      {{tcProgress, 1, 1, "bar"}, TDraw::ProgressBar},
      {{tcProgress, 2, 1, "vertical bar"}, TDraw::ProgressBar},
      {{tcProgress, 3, 1, "chunk"}, TDraw::ProgressChunk},
      {{tcProgress, 4, 1, "vertical chunk"}, TDraw::ProgressChunk},
      {{tcRebar, 1, 1, "gripper"}, TDraw::Gripper},
      {{tcRebar, 2, 1, "vertical gripper"}, TDraw::GripperVert},
      {{tcRebar, 3, 1, "band"}, TDraw::Band},
      {{tcRebar, 4, 3, "chevron"}, TDraw::Chevron},
      {{tcScrollBar, 1, 16, "arrow button"}, TDraw::ScrollArrow},
      {{tcScrollBar, 2, 4, "horizontal thumb"}, TDraw::ScrollThumbHorz},
      {{tcScrollBar, 3, 4, "vertical thumb"}, TDraw::ScrollThumbVert},
      {{tcScrollBar, 4, 4, "lower horizontal track"}, TDraw::ScrollPageHorz},
      {{tcScrollBar, 5, 4, "upper horizontal track"}, TDraw::ScrollPageHorz},
      {{tcScrollBar, 6, 4, "lower vertical track"}, TDraw::ScrollPageVert},
      {{tcScrollBar, 7, 4, "upper vertical track"}, TDraw::ScrollPageVert},
      {{tcScrollBar, 8, 1, "horizontal gripper"}, TDraw::ScrollGripper},
      {{tcScrollBar, 9, 1, "vertical gripper"}, TDraw::ScrollGripper},
      {{tcScrollBar, 10, 2, "size box"}, TDraw::SizeBox},
      {{tcSpin, 1, 4, "up"}, TDraw::SpinUp},
      {{tcSpin, 2, 4, "down"}, TDraw::SpinDown},
      {{tcSpin, 3, 4, "right"}, TDraw::SpinRight},
      {{tcSpin, 4, 4, "left"}, TDraw::SpinLeft},
      {{tcStatus, 1, 1, "pane"}, TDraw::StatusPane},
      {{tcStatus, 2, 1, "gripper pane"}, TDraw::StatusPane},
      {{tcStatus, 3, 1, "gripper"}, TDraw::SizeBox},
      {{tcTab, 1, 4, "tab item"}, TDraw::TabItem},
      {{tcTab, 9, 1, "pane"}, TDraw::TabPane},
      {{tcToolBar, 1, 6, "button"}, TDraw::ToolButton},
      {{tcToolBar, 2, 6, "drop-down button"}, TDraw::ToolDropDown},
      {{tcToolBar, 3, 6, "split button"}, TDraw::ToolButton},
      {{tcToolBar, 4, 6, "split drop-down"}, TDraw::ToolDropDown},
      {{tcToolBar, 5, 1, "separator"}, TDraw::ToolSeparator},
      {{tcToolBar, 6, 1, "vertical separator"}, TDraw::ToolSeparatorVert},
      {{tcTrackBar, 1, 1, "track"}, TDraw::Track},
      {{tcTreeView, 2, 2, "glyph"}, TDraw::TreeGlyph},
      {{tcWindow, 15, 4, "minimize"}, TDraw::MinButton},
      {{tcWindow, 16, 4, "MDI minimize"}, TDraw::MinButton},
      {{tcWindow, 17, 4, "maximize"}, TDraw::MaxButton},
      {{tcWindow, 18, 4, "close"}, TDraw::CloseButton},
      {{tcWindow, 19, 4, "small close"}, TDraw::CloseButton},
      {{tcWindow, 20, 4, "MDI close"}, TDraw::CloseButton},
      {{tcWindow, 21, 4, "restore"}, TDraw::RestoreButton},
      {{tcWindow, 22, 4, "MDI restore"}, TDraw::RestoreButton},
  };
  return table;
}

// Searches the rows in order and returns a pointer into the table, or null when the class has no
// such part.
const TPartDraw* Lookup(TThemeClassId cls, int part) {
  for (const TPartDraw& entry : Table())
    if (entry.Part.Class == cls && entry.Part.Part == part) return &entry;
  return nullptr;
}

// The style of the layer whose call is running (the application's when it names none).
QStyle* layerStyle = nullptr;
// The helpers must take the style from here and not from QApplication, or a layer with its own
// style would be drawn partly in the application's.
QStyle* Style() { return layerStyle ? layerStyle : QApplication::style(); }

// Sets layerStyle for one call and puts the former value back on every way out, early returns
// included. Scopes nest. The pointer is an ordinary global, so the calls belong on one thread.
class TStyleScope {
 public:
  // A null style is valid and means the application's, also inside the scope of a layer that has
  // its own.
  explicit TStyleScope(QStyle* style) : saved_(layerStyle) { layerStyle = style; }
  ~TStyleScope() { layerStyle = saved_; }

 private:
  QStyle* saved_;
};

// Normal, hot, pressed, disabled (index 0 to 3) as state flags.
QStyle::State Flags(int index) {
  switch (index) {
    case 1:
      return QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Raised;
    case 2:
      return QStyle::State_Enabled | QStyle::State_Sunken;
    case 3:
      // Without State_Enabled, Init also switches the palette to its disabled colours.
      return QStyle::State_None;
    // Index 0 and any unexpected index count as normal.
    default:
      return QStyle::State_Enabled | QStyle::State_Raised;
  }
}

// Fills by hand what a widget would normally supply, as there is no widget here. It overwrites the
// state, so extra state flags must be in the argument; fields of the derived option types are set
// after it.
void Init(QStyleOption& option, const QRect& rect, QStyle::State state) {
  option.rect = rect;
  option.state = state;
  option.palette = QApplication::palette();
  // Styles read colours through the palette's current group, so the state flag alone would leave
  // many of them in active colours.
  if (!(state & QStyle::State_Enabled)) option.palette.setCurrentColorGroup(QPalette::Disabled);
  option.direction = Qt::LeftToRight;
  option.fontMetrics = QFontMetrics(QApplication::font());
}

// For elements that need nothing beyond the basic option: arrows, handles, separators and tree
// branches.
void Primitive(QPainter& p, QStyle::PrimitiveElement element, const QRect& rect,
               QStyle::State state) {
  QStyleOption option;
  Init(option, rect, state);
  Style()->drawPrimitive(element, &option, &p);
}

// Uses the button option because styles cast the option to that type for this element.
void ButtonPanel(QPainter& p, const QRect& rect, QStyle::State state) {
  QStyleOptionButton option;
  Init(option, rect, state);
  Style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p);
}

// State_AutoRaise asks for the flat look of tool bar buttons, whose frame depends on the hot and
// pressed flags.
void ToolPanel(QPainter& p, const QRect& rect, QStyle::State state) {
  QStyleOptionToolButton option;
  Init(option, rect, state | QStyle::State_AutoRaise);
  Style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &p);
}

// The arrow is painted over the face, 2 pixels in from each side: a 17 by 17 button gets a 13 by
// 13 arrow.
void ArrowButton(QPainter& p, const QRect& rect, QStyle::State state,
                 QStyle::PrimitiveElement arrow) {
  ButtonPanel(p, rect, state);
  Primitive(p, arrow, rect.adjusted(2, 2, -2, -2), state);
}

void TitleButton(QPainter& p, const QRect& rect, QStyle::State state,
                 QStyle::StandardPixmap pixmap) {
  // At rest or disabled, a title button is its icon alone, and what lies behind it shows through.
  if (state & (QStyle::State_MouseOver | QStyle::State_Sunken)) ToolPanel(p, rect, state);
  QIcon icon = Style()->standardIcon(pixmap);
  // The icon is a centred square, 2 pixels smaller than the shorter side: in a 20 by 16 rectangle
  // it is 14 wide, 3 from the left and 1 from the top.
  int side = std::min(rect.width(), rect.height()) - 2;
  QRect target(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side,
               side);
  icon.paint(&p, target, Qt::AlignCenter,
             (state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled);
}

// One sub-control of a scroll bar whose rectangle is all that sub-control.
void ScrollPart(QPainter& p, const QRect& rect, QStyle::State state, QStyle::SubControl subControl,
                bool horizontal) {
  QStyleOptionSlider option;
  Init(option, rect, state | (horizontal ? QStyle::State_Horizontal : QStyle::State_None));
  option.orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
  option.subControls = subControl;
  option.activeSubControls =
      (state & (QStyle::State_Sunken | QStyle::State_MouseOver)) ? subControl : QStyle::SC_None;
  if (subControl == QStyle::SC_ScrollBarSlider) {
    // The thumb as a button face: styles draw it only inside a whole scroll bar.
    ButtonPanel(p, rect, state);
    return;
  }
  // This palette already has its group chosen by Init, so a disabled track takes disabled colours.
  const QPalette& palette = option.palette;
  // The track is filled directly, slightly darker than the window, or with the dark colour while
  // pressed. Both page areas look alike.
  p.fillRect(rect, (state & QStyle::State_Sunken) ? palette.color(QPalette::Dark)
                                                  : palette.color(QPalette::Window).darker(108));
}

// Paints one part into rect. States count from 1, and for most parts they run in groups of four:
// normal, hot, pressed, disabled. Parts whose states mean something else test the number
// themselves.
void Draw(QPainter& p, TDraw draw, int part, int state, const QRect& rect) {
  // The remainder gives the place within the group: state 6 gives 5 % 4 = 1, hot. In C++ it is
  // negative for states below 1, and those are taken as normal.
  const int index = (state - 1) % 4 < 0 ? 0 : (state - 1) % 4;
  const QStyle::State flags = Flags(index);
  switch (draw) {
    case TDraw::PushButton: {
      QStyleOptionButton option;
      Init(option, rect, Flags(state == 5 ? 0 : index));
      // State 5 is the default button: it looks normal and carries the default mark as well.
      if (state == 5) option.features |= QStyleOptionButton::DefaultButton;
      Style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p);
      return;
    }
    case TDraw::Radio:
    case TDraw::Check: {
      QStyleOptionButton option;
      // The group number is the value and the place in it the look: state 6 gives 5 / 4 = 1,
      // checked, and index 1, hot. States 9 to 12 give 2, mixed.
      const int value = (state - 1) / 4;  // unchecked, checked, mixed
      Init(option, rect,
           flags | (value == 1   ? QStyle::State_On
                    : value == 2 ? QStyle::State_NoChange
                                 : QStyle::State_Off));
      Style()->drawPrimitive(
          draw == TDraw::Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
          &option, &p);
      return;
    }
    case TDraw::GroupBox:
    case TDraw::Frame: {
      QStyleOptionFrame option;
      // Here 2 means disabled, not hot as in the groups of four, so flags cannot be used.
      Init(option, rect, state == 2 ? QStyle::State_None : QStyle::State_Enabled);
      option.lineWidth = 1;
      Style()->drawPrimitive(QStyle::PE_Frame, &option, &p);
      return;
    }
    case TDraw::ComboButton:
      return ArrowButton(p, rect, flags, QStyle::PE_IndicatorArrowDown);
    case TDraw::Edit: {
      QStyleOptionFrame option;
      // An edit has its own numbering: 4 is disabled and 5 focused. The others look like a plain
      // enabled field, so 3 does not come out pressed.
      Init(option, rect,
           state == 4 ? QStyle::State_None
                      : QStyle::State_Enabled |
                            (state == 5 ? QStyle::State_HasFocus : QStyle::State_None));
      option.lineWidth = Style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
      Style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p);
      return;
    }
    case TDraw::Pin:
      ToolPanel(p, rect, flags);
      Primitive(p, QStyle::PE_IndicatorArrowDown, rect.adjusted(4, 4, -4, -4), flags);
      return;
    case TDraw::GroupCollapse:
    case TDraw::GroupExpand:
      ToolPanel(p, rect, flags | QStyle::State_Raised);
      Primitive(p,
                draw == TDraw::GroupCollapse ? QStyle::PE_IndicatorArrowUp
                                             : QStyle::PE_IndicatorArrowDown,
                rect.adjusted(3, 3, -3, -3), flags);
      return;
    case TDraw::HeaderItem: {
      QStyleOptionHeader option;
      Init(option, rect, flags);
      // Part 3 is the right-hand item, which a style may finish differently at its outer edge.
      option.position = part == 3 ? QStyleOptionHeader::End : QStyleOptionHeader::Middle;
      Style()->drawControl(QStyle::CE_HeaderSection, &option, &p);
      return;
    }
    case TDraw::ListItem: {
      // 1 normal, 2 hot, 3 selected, 4 disabled, 5 selected without focus, 6 hot and selected.
      const QPalette& palette = QApplication::palette();
      QColor fill = palette.color(QPalette::Highlight);
      // A hot row gets a translucent highlight, 70 of 255, so what was painted before stays
      // visible under it.
      if (state == 2) fill.setAlpha(70);
      if (state == 5) fill = palette.color(QPalette::Inactive, QPalette::Highlight).lighter(130);
      // Normal and disabled rows draw nothing and leave the list's own background. States 3 and 6
      // go on with the full highlight colour.
      if (state == 1 || state == 4) return;
      p.fillRect(rect, fill);
      return;
    }
    case TDraw::ProgressBar:
    case TDraw::ProgressChunk: {
      QStyleOptionProgressBar option;
      Init(option, rect, QStyle::State_Enabled | QStyle::State_Horizontal);
      option.minimum = 0;
      option.maximum = 100;
      // A chunk is drawn as a bar at 100 of 100, so it fills its rectangle; the caller shows
      // progress by the size of that rectangle. The groove is drawn empty.
      option.progress = draw == TDraw::ProgressChunk ? 100 : 0;
      Style()->drawControl(draw == TDraw::ProgressChunk ? QStyle::CE_ProgressBarContents
                                                        : QStyle::CE_ProgressBarGroove,
                           &option, &p);
      return;
    }
    case TDraw::Gripper:
    case TDraw::GripperVert:
      // State_Horizontal tells the direction of the bar the handle belongs to, not the direction
      // of the handle's own lines.
      return Primitive(p, QStyle::PE_IndicatorToolBarHandle, rect,
                       QStyle::State_Enabled | (draw == TDraw::Gripper ? QStyle::State_Horizontal
                                                                       : QStyle::State_None));
    case TDraw::Band: {
      QStyleOptionToolBar option;
      Init(option, rect, QStyle::State_Enabled | QStyle::State_Horizontal);
      option.toolBarArea = Qt::TopToolBarArea;
      Style()->drawControl(QStyle::CE_ToolBar, &option, &p);
      return;
    }
    case TDraw::Chevron:
      ToolPanel(p, rect, flags);
      return Primitive(p, QStyle::PE_IndicatorArrowRight, rect.adjusted(2, 2, -2, -2), flags);
    case TDraw::ScrollArrow: {
      static constexpr QStyle::PrimitiveElement arrows[] = {
          QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown, QStyle::PE_IndicatorArrowLeft,
          QStyle::PE_IndicatorArrowRight};
      // Each direction has four states, in the order up, down, left, right: state 10 gives 9 / 4 =
      // 2, left, and index 1, hot. The clamp keeps other numbers inside the array.
      return ArrowButton(p, rect, flags, arrows[std::clamp((state - 1) / 4, 0, 3)]);
    }
    case TDraw::ScrollThumbHorz:
    case TDraw::ScrollThumbVert:
      return ScrollPart(p, rect, flags, QStyle::SC_ScrollBarSlider, draw == TDraw::ScrollThumbHorz);
    case TDraw::ScrollPageHorz:
    case TDraw::ScrollPageVert:
      // Even part numbers are drawn as the page before the thumb, odd ones as the page after it.
      return ScrollPart(p, rect, flags,
                        part % 2 == 0 ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage,
                        draw == TDraw::ScrollPageHorz);
    case TDraw::ScrollGripper:
      return;  // the thumb carries no gripper in Qt's styles
    case TDraw::SizeBox: {
      QStyleOptionSizeGrip option;
      Init(option, rect, QStyle::State_Enabled);
      option.corner = Qt::BottomRightCorner;
      Style()->drawControl(QStyle::CE_SizeGrip, &option, &p);
      return;
    }
    case TDraw::SpinUp:
      return ArrowButton(p, rect, flags, QStyle::PE_IndicatorArrowUp);
    case TDraw::SpinDown:
      return ArrowButton(p, rect, flags, QStyle::PE_IndicatorArrowDown);
    case TDraw::SpinLeft:
      return ArrowButton(p, rect, flags, QStyle::PE_IndicatorArrowLeft);
    case TDraw::SpinRight:
      return ArrowButton(p, rect, flags, QStyle::PE_IndicatorArrowRight);
    case TDraw::StatusPane: {
      QStyleOptionFrame option;
      Init(option, rect, QStyle::State_Enabled | QStyle::State_Sunken);
      option.lineWidth = 1;
      option.frameShape = QFrame::Panel;
      Style()->drawPrimitive(QStyle::PE_Frame, &option, &p);
      return;
    }
    case TDraw::TabItem: {
      QStyleOptionTab option;
      // State 3, which the groups of four call pressed, is the selected tab, so it needs
      // State_Selected on top of its flags.
      Init(option, rect, flags | (index == 2 ? QStyle::State_Selected : QStyle::State_None));
      option.shape = QTabBar::RoundedNorth;
      option.position = QStyleOptionTab::Middle;
      Style()->drawControl(QStyle::CE_TabBarTabShape, &option, &p);
      return;
    }
    case TDraw::TabPane: {
      QStyleOptionTabWidgetFrame option;
      Init(option, rect, QStyle::State_Enabled);
      option.shape = QTabBar::RoundedNorth;
      Style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &p);
      return;
    }
    case TDraw::ToolButton:
    case TDraw::ToolDropDown: {
      // 5 checked, 6 hot and checked.
      QStyle::State s = state == 5 ? QStyle::State_Enabled | QStyle::State_On | QStyle::State_Sunken
                        : state == 6 ? QStyle::State_Enabled | QStyle::State_On |
                                           QStyle::State_MouseOver | QStyle::State_Sunken
                                     : flags;
      // Normal and disabled buttons get no panel, which keeps them flat on the tool bar.
      if (s & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On))
        ToolPanel(p, rect, s);
      // The arrow is drawn in each state, also where the panel is left out.
      if (draw == TDraw::ToolDropDown)
        Primitive(p, QStyle::PE_IndicatorArrowDown, rect.adjusted(1, 1, -1, -1), s);
      return;
    }
    case TDraw::ToolSeparator:
    case TDraw::ToolSeparatorVert:
      return Primitive(
          p, QStyle::PE_IndicatorToolBarSeparator, rect,
          QStyle::State_Enabled |
              (draw == TDraw::ToolSeparator ? QStyle::State_Horizontal : QStyle::State_None));
    case TDraw::Track: {
      QStyleOptionFrame option;
      Init(option, rect, QStyle::State_Enabled | QStyle::State_Sunken);
      option.lineWidth = 1;
      Style()->drawPrimitive(QStyle::PE_Frame, &option, &p);
      return;
    }
    case TDraw::TreeGlyph:
      // State_Children makes the style draw the expander, and State_Open turns it to its expanded
      // form; without the first there would be no glyph to click.
      return Primitive(p, QStyle::PE_IndicatorBranch, rect,
                       QStyle::State_Enabled | QStyle::State_Children |
                           (state == 2 ? QStyle::State_Open : QStyle::State_None));
    case TDraw::CloseButton:
      return TitleButton(p, rect, flags, QStyle::SP_TitleBarCloseButton);
    case TDraw::MinButton:
      return TitleButton(p, rect, flags, QStyle::SP_TitleBarMinButton);
    case TDraw::MaxButton:
      return TitleButton(p, rect, flags, QStyle::SP_TitleBarMaxButton);
    case TDraw::RestoreButton:
      return TitleButton(p, rect, flags, QStyle::SP_TitleBarNormalButton);
  }
}

// The natural size of a part, from the metrics of the current style where it has a fitting one. It
// must run inside a TStyleScope to measure the layer's style.
QSize TrueSize(TDraw draw) {
  QStyle* s = Style();
  switch (draw) {
    case TDraw::Radio:
      return {s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
              s->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight)};
    case TDraw::Check:
      return {s->pixelMetric(QStyle::PM_IndicatorWidth),
              s->pixelMetric(QStyle::PM_IndicatorHeight)};
    case TDraw::TreeGlyph:
      // A fixed size, independent of the style, like the 18 by 18 of the group buttons below.
      return {9, 9};
    case TDraw::ToolSeparator:
    case TDraw::ToolSeparatorVert: {
      int extent = s->pixelMetric(QStyle::PM_ToolBarSeparatorExtent);
      return {extent, extent};
    }
    case TDraw::Gripper:
    case TDraw::GripperVert: {
      int extent = s->pixelMetric(QStyle::PM_ToolBarHandleExtent);
      return {extent, extent};
    }
    case TDraw::CloseButton:
    case TDraw::MinButton:
    case TDraw::MaxButton:
    case TDraw::RestoreButton: {
      int side = s->pixelMetric(QStyle::PM_SmallIconSize);
      return {side, side};
    }
    case TDraw::GroupCollapse:
    case TDraw::GroupExpand:
      return {18, 18};
    case TDraw::SizeBox: {
      int side = s->pixelMetric(QStyle::PM_SizeGripSize);
      return {side, side};
    }
    // Parts without a size of their own report a square of the scroll bar's width, so this is no
    // measure for, say, a push button or a tab pane.
    default: {
      int extent = s->pixelMetric(QStyle::PM_ScrollBarExtent);
      return {extent, extent};
    }
  }
}

// The area inside the part's border. Push buttons, headers and tab panes ask the style itself; the
// rest take an even margin on each side. The state is not known here, so the enabled look is
// measured.
QRect ContentRect(TDraw draw, const QRect& bounds) {
  QStyle* s = Style();
  switch (draw) {
    case TDraw::PushButton: {
      QStyleOptionButton option;
      Init(option, bounds, QStyle::State_Enabled);
      return s->subElementRect(QStyle::SE_PushButtonContents, &option);
    }
    case TDraw::HeaderItem: {
      QStyleOptionHeader option;
      Init(option, bounds, QStyle::State_Enabled);
      return s->subElementRect(QStyle::SE_HeaderLabel, &option);
    }
    case TDraw::TabPane: {
      QStyleOptionTabWidgetFrame option;
      Init(option, bounds, QStyle::State_Enabled);
      return s->subElementRect(QStyle::SE_TabWidgetTabContents, &option);
    }
    case TDraw::ToolButton:
    case TDraw::ToolDropDown: {
      // Half the style's button margin on each side: a margin of 6 moves every edge in by 3.
      int margin = s->pixelMetric(QStyle::PM_ButtonMargin) / 2;
      return bounds.adjusted(margin, margin, -margin, -margin);
    }
    default: {
      int frame = s->pixelMetric(QStyle::PM_DefaultFrameWidth);
      return bounds.adjusted(frame, frame, -frame, -frame);
    }
  }
}

// Translates the flag bits of the Windows DrawText call to Qt's. For example, 0x25 becomes centred
// both ways on a single line, with mnemonics.
int TextFlags(unsigned dt) {
  // Where both bits of a pair are set, the first one tested wins: centre over right, and below it
  // middle over bottom and single line over word wrap.
  int flags = (dt & 0x1) ? Qt::AlignHCenter : (dt & 0x2) ? Qt::AlignRight : Qt::AlignLeft;
  flags |= (dt & 0x4) ? Qt::AlignVCenter : (dt & 0x8) ? Qt::AlignBottom : Qt::AlignTop;
  flags |= (dt & 0x20) ? Qt::TextSingleLine : (dt & 0x10) ? Qt::TextWordWrap : 0;
  // This bit works in reverse: when it is absent, "&" marks the underlined letter; when it is set,
  // "&" is drawn as text.
  if (!(dt & 0x800)) flags |= Qt::TextShowMnemonic;
  return flags;
}

}  // namespace

// Copies the public half of each table row once, in table order, so the list cannot differ from
// what Draw supports.
const std::vector<TQtThemePart>& TQtVisualStyle::Parts() {
  static const std::vector<TQtThemePart> parts = [] {
    std::vector<TQtThemePart> list;
    for (const TPartDraw& entry : Table()) list.push_back(entry.Part);
    return list;
  }();
  return parts;
}

// Goes from handle to class, then from class and part to the row. Null means either a handle that
// is not open or a part the class does not have; the callers treat both as failure.
const TQtThemePart* TQtVisualStyle::Find(HTHEME theme, int part) const {
  auto it = handles_.find(theme);
  if (it == handles_.end()) return nullptr;
  const TPartDraw* entry = Lookup(it->second, part);
  return entry ? &entry->Part : nullptr;
}

// Gives a new handle at each call, even for a class already open, so every handle needs its own
// CloseThemeData. 0 means that no class in the list is known.
HTHEME TQtVisualStyle::OpenThemeData(const QString& classList) {
  int cls = ThemeClassFromList(classList);
  if (cls < 0) return 0;
  HTHEME handle = next_++;
  handles_[handle] = static_cast<TThemeClassId>(cls);
  return handle;
}

HRESULT TQtVisualStyle::CloseThemeData(HTHEME theme) {
  // erase returns the number of entries removed, so closing a handle twice gives E_FAIL the second
  // time.
  return handles_.erase(theme) ? S_OK : E_FAIL;
}

HRESULT TQtVisualStyle::DrawThemeBackground(HTHEME theme, QPainter& painter, int part, int state,
                                            const QRect& rect, const QRect* clip) {
  // Must stand before the drawing, as the helpers find the layer's style only through it.
  const TStyleScope scope(style_);
  const TQtThemePart* found = Find(theme, part);
  if (!found) return E_FAIL;
  // Checked before the image is made: an empty size would give a null image, on which no painter
  // can begin. Having nothing to draw counts as success.
  if (rect.isEmpty()) return S_OK;
  // Drawn at the origin of an image of its own: a part never reaches outside its rectangle,
  // and styles that assume a rectangle at the origin draw it right.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // The image has device pixels, so parts stay sharp on scaled screens: 20 by 10 at a ratio of 2
  // makes 40 by 20 pixels. With the ratio set on it, drawing still uses the logical size.
  QImage image(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage holds undefined pixels, and a part need not cover its whole rectangle.
  image.fill(Qt::transparent);
  {
    // The inner block ends this painter before the image is used below.
    QPainter partPainter(&image);
    // Lookup cannot return null here, since Find has just found the same row.
    Draw(partPainter, Lookup(found->Class, part)->Draw, part, state,
         QRect(QPoint(0, 0), rect.size()));
  }
  painter.save();
  // Narrows the clip the caller already set instead of replacing it; save and restore keep the
  // change from outlasting this call.
  if (clip) painter.setClipRect(*clip, Qt::IntersectClip);
  painter.drawImage(rect.topLeft(), image);
  painter.restore();
  return S_OK;
}

HRESULT TQtVisualStyle::DrawThemeText(HTHEME theme, QPainter& painter, int part, int state,
                                      const QString& text, unsigned flags, const QRect& rect) {
  // Only the handle is checked: text can be drawn for a part that has no row in the table.
  if (!handles_.count(theme)) return E_FAIL;
  // For text only state 4 counts as disabled; the disabled states of later groups, such as 8, use
  // the active colour.
  const bool disabled = state == 4;
  painter.save();
  painter.setPen(QApplication::palette().color(disabled ? QPalette::Disabled : QPalette::Active,
                                               QPalette::ButtonText));
  painter.drawText(rect, TextFlags(flags), text);
  painter.restore();
  return S_OK;
}

// Draws up to two rings of lines one pixel wide, the outer before the inner. With both rings and
// all four sides, a 20 by 10 rectangle leaves 16 by 6 as content.
HRESULT TQtVisualStyle::DrawThemeEdge(HTHEME theme, QPainter& painter, int, int, const QRect& rect,
                                      unsigned edge, unsigned flags, QRect* content) {
  if (!handles_.count(theme)) return E_FAIL;
  const QPalette palette = QApplication::palette();
  QRect r = rect;
  // Paints the chosen sides of one ring, then shrinks r by just those sides, so the next ring lies
  // inside this one. Right and bottom are painted last and so own the corners they share with left
  // and top.
  auto border = [&](QPalette::ColorRole topLeft, QPalette::ColorRole bottomRight) {
    if (flags & BF_LEFT)
      painter.fillRect(QRect(r.x(), r.y(), 1, r.height()), palette.color(topLeft));
    if (flags & BF_TOP) painter.fillRect(QRect(r.x(), r.y(), r.width(), 1), palette.color(topLeft));
    if (flags & BF_RIGHT)
      painter.fillRect(QRect(r.x() + r.width() - 1, r.y(), 1, r.height()),
                       palette.color(bottomRight));
    if (flags & BF_BOTTOM)
      painter.fillRect(QRect(r.x(), r.y() + r.height() - 1, r.width(), 1),
                       palette.color(bottomRight));
    r.adjust(flags & BF_LEFT ? 1 : 0, flags & BF_TOP ? 1 : 0, flags & BF_RIGHT ? -1 : 0,
             flags & BF_BOTTOM ? -1 : 0);
  };
  if (edge & BDR_RAISEDOUTER) border(QPalette::Midlight, QPalette::Shadow);
  if (edge & BDR_SUNKENOUTER) border(QPalette::Dark, QPalette::Light);
  if (edge & BDR_RAISEDINNER) border(QPalette::Light, QPalette::Dark);
  if (edge & BDR_SUNKENINNER) border(QPalette::Shadow, QPalette::Midlight);
  // Fills what the rings have left, so it must follow them.
  if (flags & BF_MIDDLE) painter.fillRect(r, palette.color(QPalette::Button));
  if (content) *content = r;
  return S_OK;
}

HRESULT TQtVisualStyle::GetThemeBackgroundContentRect(HTHEME theme, int part, int,
                                                      const QRect& bounds, QRect& content) {
  const TStyleScope scope(style_);
  const TQtThemePart* found = Find(theme, part);
  if (!found) return E_FAIL;
  // Set only when the part was found; on failure the caller's rectangle keeps its value.
  content = ContentRect(Lookup(found->Class, part)->Draw, bounds);
  return S_OK;
}

HRESULT TQtVisualStyle::GetThemePartSize(HTHEME theme, int part, int, const QRect* rect,
                                         TThemeSize kind, QSize& size) {
  const TStyleScope scope(style_);
  const TQtThemePart* found = Find(theme, part);
  if (!found) return E_FAIL;
  // The drawing size is the caller's rectangle, since parts stretch to fill it. Other kinds, and a
  // call without a rectangle, get the natural size.
  size = kind == TS_DRAW && rect ? rect->size() : TrueSize(Lookup(found->Class, part)->Draw);
  return S_OK;
}

HRESULT TQtVisualStyle::GetThemeBackgroundRegion(HTHEME theme, int part, int, const QRect& rect,
                                                 QRegion& region) {
  const TQtThemePart* found = Find(theme, part);
  if (!found) return E_FAIL;
  // Only the radio button has a shape of its own; other parts report their whole rectangle, even
  // if a style rounds their corners. No style is asked, so no scope is needed.
  region = Lookup(found->Class, part)->Draw == TDraw::Radio ? QRegion(rect, QRegion::Ellipse)
                                                            : QRegion(rect);
  return S_OK;
}

// Tells whether the background has to be painted before the part, because some of its pixels may
// stay undrawn. An unknown handle or part gives false and not an error. A new TDraw value falls
// under false unless it is listed here.
bool TQtVisualStyle::IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int) {
  const TQtThemePart* found = Find(theme, part);
  if (!found) return false;
  switch (Lookup(found->Class, part)->Draw) {
    case TDraw::Radio:
    case TDraw::Check:
    case TDraw::TreeGlyph:
    case TDraw::CloseButton:
    case TDraw::MinButton:
    case TDraw::MaxButton:
    case TDraw::RestoreButton:
    case TDraw::Pin:
    case TDraw::ToolButton:
    case TDraw::ToolDropDown:
      return true;
    default:
      return false;
  }
}

// Answers from the application's palette by state and property alone; the part is not looked at,
// so a class gives the same colours for its parts.
HRESULT TQtVisualStyle::GetThemeColor(HTHEME theme, int, int state, int property, TColor& color) {
  if (!handles_.count(theme)) return E_FAIL;
  const QPalette::ColorGroup group = state == 4 ? QPalette::Disabled : QPalette::Active;
  const QPalette palette = QApplication::palette();
  switch (property) {
    case 204:   // fill
    case 3802:  // fill colour
      color = QColorToColor(palette.color(group, QPalette::Button));
      return S_OK;
    case 3801:  // border colour
      color = QColorToColor(palette.color(group, QPalette::Dark));
      return S_OK;
    case 3803:  // text colour
      color = QColorToColor(palette.color(group, QPalette::ButtonText));
      return S_OK;
    // Other properties fail and leave color as it was, so the result must be checked before color
    // is used.
    default:
      return E_FAIL;
  }
}

HRESULT TQtVisualStyle::GetCurrentThemeName(QString& fileName, QString& colorName,
                                            QString& sizeName) {
  const TStyleScope scope(style_);
  // The name is made from the layer's style, so it changes with the style; it does not name a file
  // on disk.
  fileName = Style()->name() + ".qtstyle";
  colorName = "Standard";
  sizeName = "NormalSize";
  return S_OK;
}
