#include "bars/window/toolbarpainterview.h"

#include "bars/window/toolbarcontrol.h"

TbxToolbarPainterView::TbxToolbarPainterView(const TbxBarControl& window,
                                             const TbxBarManager& manager)
    : TbxBarPainterView(window, manager), toolbar_(window) {}

QPoint TbxToolbarPainterView::GetBackgroundOffset() const { return toolbar_.ClientOrigin(); }

bool TbxToolbarPainterView::IsMainMenu() const { return toolbar_.IsMainMenu(); }

TbxBarBorderStyle TbxToolbarPainterView::BorderStyle() const { return toolbar_.BorderStyle(); }

bool TbxToolbarPainterView::WholeRow() const { return toolbar_.WholeRow(); }

bool TbxToolbarPainterView::ShowsGrip() const { return toolbar_.ShowsGrip(); }

bool TbxToolbarPainterView::ShowsMark() const { return toolbar_.ShowsMark(); }

bool TbxToolbarPainterView::HasHiddenItems() const { return toolbar_.Truncated(); }

std::string TbxToolbarPainterView::Caption() const { return toolbar_.Caption(); }

bool TbxToolbarPainterView::ShowsCloseButton() const { return toolbar_.HasCloseButton(); }

int TbxToolbarPainterView::CloseButtonState() const { return toolbar_.CloseButtonState(); }

bool TbxToolbarPainterView::ShowsCaptionMark() const { return toolbar_.ShowsCaptionMark(); }

TRect TbxToolbarPainterView::CaptionRect() const { return toolbar_.GetCaptionRect(); }

bool TbxToolbarPainterView::MDIButtonEnabled(int kind) const {
  return toolbar_.MDIButtonEnabled(kind);
}

bool TbxToolbarPainterView::AllowsFlatCloseButton() const { return toolbar_.HasLoneCloseButton(); }
