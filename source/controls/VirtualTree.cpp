/*
 * Implements a scrolling tree-grid window that paints only the rows currently in view. FModel
 * holds the rows and FScroll converts between pixel offsets and row indices. Every change to rows
 * or layout goes through Changed: it clamps the offset at once, then posts a single kRowsChanged
 * message, and that message refreshes the scroll bar and repaints; BeginUpdate and EndUpdate hold
 * these updates back until the batch ends. Before any row is deleted, focus and hot-row pointers
 * into the deleted subtree are cleared and OnFreeNode is called while the node is still valid.
 */
#include "VirtualTree.h"

#include <algorithm>

namespace {

// Changes of rows are gathered and shown once the thread handles its messages.
constexpr UINT kRowsChanged = WM_APP + 0x2C1;

// Only rows with children get an expand button; a null node gives false, so callers may pass
// FFocusedNode unchecked.
bool HasButton(PVirtualNode node) { return node && node->ChildCount() > 0; }

// Only the normal checked and mixed states change the glyph; every other state is drawn unchecked.
TCheckGlyphState GlyphState(TCheckState s) {
  return s == csCheckedNormal ? TCheckGlyphState::Checked
         : s == csMixedNormal ? TCheckGlyphState::Mixed
                              : TCheckGlyphState::Unchecked;
}

}  // namespace

TPOVirtualTree::TPOVirtualTree() {
  SetTabStop(true);
  SetColor(clWhite);
  SetSize(300, 200);
  FHeaderFont = Font();
  FScroll.RowHeight = 20;
}

// OnFreeNode is called for each row reachable through GetFirst and GetNext while FModel still
// exists.
TPOVirtualTree::~TPOVirtualTree() {
  // Records that refer to other objects are released by the page's handler.
  if (OnFreeNode)
    for (PVirtualNode n = FModel.GetFirst(); n; n = FModel.GetNext(n)) OnFreeNode(*this, n);
}

void TPOVirtualTree::CreateParams(TCreateParams& params) {
  TWindow::CreateParams(params);
  // The vertical scroll bar is always requested; UpdateScrollBar sets its range.
  params.Style |= WS_VSCROLL;
}

// --- rows -----------------------------------------------------------------------------

PVirtualNode TPOVirtualTree::AddChild(PVirtualNode parent, std::any data) {
  // Each AddChild calls Changed, so wrap bulk additions in BeginUpdate and EndUpdate.
  PVirtualNode node = FModel.AddChild(parent, std::move(data));
  Changed();
  return node;
}

// Recurses into the children before the node itself, so the handler sees each child before its
// parent.
void TPOVirtualTree::FreeNodeRecords(PVirtualNode node) {
  if (!OnFreeNode || !node) return;
  for (size_t i = 0; i < node->ChildCount(); ++i) FreeNodeRecords(node->Child(i));
  OnFreeNode(*this, node);
}

void TPOVirtualTree::DeleteNode(PVirtualNode node, bool alsoEmptyParent) {
  if (!node) return;
  PVirtualNode parent = node->Parent();
  // The parent goes only when the node is below the top level and is its parent's only child;
  // `gone` is then the topmost row that disappears.
  const bool parentGoes = alsoEmptyParent && parent && FModel.GetNodeLevel(node) > 0 &&
                          parent->ChildCount() == 1;
  const PVirtualNode gone = parentGoes ? parent : node;
  // The focus and the hot row must not point at freed rows.
  for (PVirtualNode n = FFocusedNode; n; n = n->Parent())
    if (n == gone) FFocusedNode = nullptr;
  for (PVirtualNode n = FHotNode; n; n = n->Parent())
    if (n == gone) FHotNode = nullptr;
  // Records are freed before the model deletes the nodes, while they are still valid.
  FreeNodeRecords(gone);
  FModel.DeleteNode(node, alsoEmptyParent);
  Changed();
}

void TPOVirtualTree::Clear() {
  // Handlers run first, then the pointers and the offset are reset, so nothing refers to freed
  // rows.
  if (OnFreeNode)
    for (PVirtualNode n = FModel.GetFirst(); n; n = FModel.GetNext(n)) OnFreeNode(*this, n);
  FFocusedNode = nullptr;
  FHotNode = nullptr;
  FModel.Clear();
  FScroll.Offset = 0;
  Changed();
}

void TPOVirtualTree::SetCheckType(PVirtualNode node, bool hasCheckBox) {
  if (!node) return;
  FModel.SetCheckType(node, hasCheckBox);
  Changed();
}

void TPOVirtualTree::SetCheckState(PVirtualNode node, TCheckState state) {
  if (!node) return;
  FModel.SetCheckState(node, state);
  Changed();
}

void TPOVirtualTree::SetExpanded(PVirtualNode node, bool expanded) {
  // Nothing happens when the state is unchanged, so OnExpanded and OnCollapsed fire only on a real
  // change.
  if (!node || node->Expanded() == expanded) return;
  FModel.SetExpanded(node, expanded);
  // A focused child that collapsing hides passes the focus to its group row.
  if (!expanded && FFocusedNode && FFocusedNode->Parent() == node) FFocusedNode = node;
  Changed();
  if (expanded && OnExpanded) OnExpanded(*this, node);
  if (!expanded && OnCollapsed) OnCollapsed(*this, node);
}

void TPOVirtualTree::FullExpand() {
  // All the expansions cost one Changed at EndUpdate, though OnExpanded still fires once per
  // group.
  BeginUpdate();
  for (PVirtualNode n = FModel.GetFirst(); n; n = FModel.GetNext(n))
    if (n->ChildCount() > 0) SetExpanded(n, true);
  EndUpdate();
}

void TPOVirtualTree::EndUpdate() {
  // A surplus EndUpdate is ignored; only the one that brings the count back to zero updates the
  // window.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TPOVirtualTree::Changed() {
  if (FUpdateCount > 0) return;
  // The position stays valid at once: fewer rows may not leave the view past the end.
  FScroll.ViewHeight = std::max(ClientHeight() - HeaderHeight(), 0);
  FScroll.Clamp(FModel.VisibleCount());
  // At most one message is outstanding at a time; without a window only the offset is kept valid.
  if (FChangePosted || !Handle()) return;
  FChangePosted = PostMessageW(Handle(), kRowsChanged, 0, 0) != FALSE;
  // If posting fails, the scroll bar and picture are updated at once instead.
  if (!FChangePosted) {
    UpdateScrollBar();
    Invalidate();
  }
}

// --- look ----------------------------------------------------------------------------

void TPOVirtualTree::SetColumns(std::vector<TVirtualTreeColumn> columns) {
  // Columns do not change the row count or the scroll range, so a repaint is enough.
  FColumns = std::move(columns);
  Invalidate();
}

void TPOVirtualTree::SetColumnText(int column, const std::string& text) {
  if (column < 0 || column >= static_cast<int>(FColumns.size())) return;
  FColumns[column].Text = text;
  Invalidate();
}

void TPOVirtualTree::SetAutoSizeIndex(int column) {
  FAutoSizeIndex = column;
  Invalidate();
}

void TPOVirtualTree::SetHeaderVisible(bool value) {
  // The header's height changes the view height, so the scroll range is recomputed as well.
  FHeaderVisible = value;
  Changed();
}

void TPOVirtualTree::SetHeaderHeight(int value) {
  FHeaderHeight = std::max(value, 0);
  Changed();
}

void TPOVirtualTree::SetHeaderFont(const TFont& font) {
  FHeaderFont = font;
  Invalidate();
}

void TPOVirtualTree::SetDefaultNodeHeight(int value) {
  // At least 1 pixel, because the wheel handler divides by the row height.
  FScroll.RowHeight = std::max(value, 1);
  Changed();
}

void TPOVirtualTree::SetIndent(int value) {
  FIndent = std::max(value, 0);
  Invalidate();
}

void TPOVirtualTree::SetGridLines(bool vertical, bool horizontal) {
  FVertLines = vertical;
  FHorzLines = horizontal;
  Invalidate();
}

void TPOVirtualTree::SetSelectionColor(TColor color) {
  FSelectionColor = color;
  Invalidate();
}

void TPOVirtualTree::SetGridLineColor(TColor color) {
  FGridLineColor = color;
  Invalidate();
}

void TPOVirtualTree::FontChanged() {
  // The cached GDI+ font is dropped; PaintRow rebuilds it from the new font on its next call.
  FCellFont.reset();
  Invalidate();
}

// --- position -----------------------------------------------------------------------

void TPOVirtualTree::Resized() {
  TWindow::Resized();
  // The view height depends on the client height, so the scroll range follows every resize.
  UpdateScrollBar();
}

// The scroll range is in pixels: 100 rows of 20 give content 2000, so nMax 1999, and a 400-pixel
// client under a 24-pixel header gives page 376; an empty list gets nMax 0.
void TPOVirtualTree::UpdateScrollBar() {
  FScroll.ViewHeight = std::max(ClientHeight() - HeaderHeight(), 0);
  const size_t rows = FModel.VisibleCount();
  FScroll.Clamp(rows);
  if (!Handle()) return;
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  const long long content = FScroll.ContentHeight(rows);
  // SCROLLINFO holds ints, so very tall content is capped at the int maximum.
  si.nMax = static_cast<int>(std::min<long long>(content, 0x7FFFFFFF) - 1);
  if (si.nMax < 0) si.nMax = 0;
  si.nPage = static_cast<UINT>(FScroll.ViewHeight);
  si.nPos = static_cast<int>(FScroll.Offset);
  SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
}

void TPOVirtualTree::SetOffsetY(long long offset) {
  const long long before = FScroll.Offset;
  FScroll.ViewHeight = std::max(ClientHeight() - HeaderHeight(), 0);
  FScroll.Offset = offset;
  FScroll.Clamp(FModel.VisibleCount());
  // The comparison is made after clamping, so a request past the end that clamps back to the
  // current offset does nothing.
  if (FScroll.Offset == before) return;
  UpdateScrollBar();
  Invalidate();
}

void TPOVirtualTree::ScrollBy(long long pixels) { SetOffsetY(FScroll.Offset + pixels); }

void TPOVirtualTree::ScrollIntoView(PVirtualNode node) {
  if (!node) return;
  // A row inside a collapsed group is shown by opening the group.
  for (PVirtualNode p = node->Parent(); p && FModel.GetNodeLevel(p) >= 0; p = p->Parent())
    if (!p->Expanded()) SetExpanded(p, true);
  const long row = FModel.RowOf(node);
  // A negative row means the node is not among the visible rows.
  if (row < 0) return;
  FScroll.ViewHeight = std::max(ClientHeight() - HeaderHeight(), 0);
  // Only when the scroll model reports that the offset moved are the bar and picture refreshed.
  if (FScroll.ScrollIntoView(static_cast<size_t>(row), FModel.VisibleCount())) {
    UpdateScrollBar();
    Invalidate();
  }
}

PVirtualNode TPOVirtualTree::TopNode() const { return FModel.VisibleRow(FScroll.FirstVisibleRow()); }

void TPOVirtualTree::SetFocusedNode(PVirtualNode node) {
  // Setting the node already focused fires no event; null clears the focus.
  if (node == FFocusedNode) return;
  InvalidateNode(FFocusedNode);
  FFocusedNode = node;
  InvalidateNode(node);
  if (OnFocusChanged) OnFocusChanged(*this, node);
}

void TPOVirtualTree::VScroll(WORD code) {
  const long long line = FScroll.RowHeight;
  // A page keeps one row of overlap but is never less than a row: a 376-pixel view with 20-pixel
  // rows pages by 356.
  const long long page = std::max<long long>(FScroll.ViewHeight - line, line);
  switch (code) {
    case SB_LINEUP: ScrollBy(-line); break;
    case SB_LINEDOWN: ScrollBy(line); break;
    case SB_PAGEUP: ScrollBy(-page); break;
    case SB_PAGEDOWN: ScrollBy(page); break;
    case SB_TOP: SetOffsetY(0); break;
    case SB_BOTTOM: SetOffsetY(FScroll.MaxOffset(FModel.VisibleCount())); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The 32-bit position, not the 16-bit one of the message.
      SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(Handle(), SB_VERT, &si);
      SetOffsetY(si.nTrackPos);
      break;
    }
  }
}

// --- hit testing ----------------------------------------------------------------------

TColumnLayout TPOVirtualTree::Layout() const {
  if (FColumns.empty()) {
    // Without columns the rows are one cell as wide as the window.
    TColumnLayout l;
    l.Lefts = {0};
    l.Widths = {ClientWidth()};
    l.TotalWidth = ClientWidth();
    return l;
  }
  // Columns get their widths from the client width, and the auto-size column takes what is left.
  return TColumnLayout::Compute(FColumns, ClientWidth(), FAutoSizeIndex);
}

TMainCellLayout TPOVirtualTree::MainCell(PVirtualNode node, int cellLeft) const {
  return TMainCellLayout::Compute(cellLeft, FModel.GetNodeLevel(node), FIndent, HasButton(node),
                                  node && node->HasCheckBox());
}

RECT TPOVirtualTree::RowRect(size_t row) const {
  // A row is always one row height tall and spans the full client width, whatever the column
  // widths.
  const int top = HeaderHeight() + static_cast<int>(FScroll.RowTop(row));
  return RECT{0, top, ClientWidth(), top + FScroll.RowHeight};
}

TVTHitInfo TPOVirtualTree::GetHitTestInfoAt(int x, int y) const {
  TVTHitInfo info;
  const TColumnLayout layout = Layout();
  info.Column = layout.ColumnAt(x);
  // Points above the client area (negative y) are neither on the header nor on a row.
  if (y < HeaderHeight()) {
    info.OnHeader = y >= 0;
    return info;
  }
  const long row = FScroll.RowAt(y - HeaderHeight(), FModel.VisibleCount());
  if (row < 0) return info;
  info.Node = FModel.VisibleRow(static_cast<size_t>(row));
  // Only the first column is divided into button, check box and content; outside every column (-1)
  // the part stays Nowhere.
  if (info.Column == 0) info.Part = MainCell(info.Node, layout.Lefts[0]).PartAt(x);
  else if (info.Column > 0) info.Part = TRowPart::Item;
  return info;
}

RECT TPOVirtualTree::GetDisplayRect(PVirtualNode node, int column) const {
  const long row = FModel.RowOf(node);
  if (row < 0) return RECT{0, 0, 0, 0};
  RECT rc = RowRect(static_cast<size_t>(row));
  if (column >= 0) {
    const TColumnLayout layout = Layout();
    // A column index beyond the layout gives an empty rectangle, just as a hidden row does.
    if (column >= static_cast<int>(layout.Lefts.size())) return RECT{0, 0, 0, 0};
    rc.left = layout.Lefts[column];
    rc.right = rc.left + layout.Widths[column];
  }
  return rc;
}

void TPOVirtualTree::InvalidateNode(PVirtualNode node) {
  if (!node || !Handle()) return;
  const RECT rc = GetDisplayRect(node, -1);
  // Only rows that overlap the area below the header are invalidated.
  if (rc.bottom > HeaderHeight() && rc.top < ClientHeight()) InvalidateRect(rc);
}

void TPOVirtualTree::RepaintNode(PVirtualNode node) {
  InvalidateNode(node);
  // UpdateWindow paints the invalidated row now instead of waiting for the message queue.
  if (Handle()) UpdateWindow(Handle());
}

// --- painting ---------------------------------------------------------------------------

void TPOVirtualTree::Paint(Gdiplus::Graphics& canvas) {
  const TColumnLayout layout = Layout();
  // The clamp is repeated because the size may have changed since the last Changed.
  FScroll.ViewHeight = std::max(ClientHeight() - HeaderHeight(), 0);
  const size_t rows = FModel.VisibleCount();
  FScroll.Clamp(rows);
  const size_t first = FScroll.FirstVisibleRow();
  const size_t end = FScroll.EndVisibleRow(rows);
  {
    const Gdiplus::GraphicsState state = canvas.Save();
    // Rows are clipped to the area below the header, so a partly scrolled top row cannot draw over
    // it; the header is painted afterwards.
    canvas.IntersectClip(Gdiplus::Rect(0, HeaderHeight(), ClientWidth(), FScroll.ViewHeight));
    for (size_t row = first; row < end; ++row) PaintRow(canvas, layout, row);
    canvas.Restore(state);
  }
  // Counts rows painted, e.g. 19 for a 376-pixel view with 20-pixel rows whether the list has 50
  // or 50,000 rows.
  FLastPaintedRows = end - first;
  if (FHeaderVisible) PaintHeader(canvas, layout);
}

void TPOVirtualTree::PaintHeader(Gdiplus::Graphics& canvas, const TColumnLayout& layout) {
  const int h = FHeaderHeight;
  FillVerticalGradient(canvas, ToRectF(0, 0, ClientWidth(), h), 0xFFFFFF, 0xE8ECF2);
  DrawLine(canvas, 0, h - 1.0f, static_cast<float>(ClientWidth()), h - 1.0f, 0xC0C8DB);
  for (size_t i = 0; i < FColumns.size(); ++i) {
    if (layout.Widths[i] <= 0) continue;
    const RECT rc{layout.Lefts[i], 0, layout.Lefts[i] + layout.Widths[i], h};
    bool defaultDraw = true;
    if (OnHeaderDrawColumn) OnHeaderDrawColumn(*this, canvas, static_cast<int>(i), rc, defaultDraw);
    if (!defaultDraw) continue;
    TTextFormat format;
    // Alignment is clamped to 0..2 before the cast, so values out of range take the nearest
    // alignment.
    format.Horz = static_cast<THorzAlign>(std::clamp(FColumns[i].Alignment, 0, 2));
    format.Vert = TVertAlign::Center;
    format.Ellipsis = true;
    // Text is inset 6 pixels on each side; the separator line sits on the column's last pixel.
    DrawText(canvas, FColumns[i].Text, FHeaderFont, ToRectF(rc.left + 6, 0, rc.right - rc.left - 12, h), format);
    DrawLine(canvas, rc.right - 1.0f, 4, rc.right - 1.0f, h - 5.0f, 0xC0C8DB);
  }
}

void TPOVirtualTree::PaintExpandButton(Gdiplus::Graphics& canvas, int x, int y, bool expanded) {
  // A small triangle: pointing right when closed, down-right when open.
  const float cx = x + TMainCellLayout::kButtonSize / 2.0f;
  const float cy = y + FScroll.RowHeight / 2.0f;
  Gdiplus::SolidBrush brush(GdipColor(0x5E6878));
  if (expanded) {
    const Gdiplus::PointF pts[] = {{cx + 3.5f, cy - 3.5f}, {cx + 3.5f, cy + 3.5f}, {cx - 3.5f, cy + 3.5f}};
    canvas.FillPolygon(&brush, pts, 3);
  } else {
    Gdiplus::Pen pen(GdipColor(0x5E6878), 1.2f);
    const Gdiplus::PointF pts[] = {{cx - 2.5f, cy - 4.5f}, {cx + 2.5f, cy}, {cx - 2.5f, cy + 4.5f}};
    canvas.DrawPolygon(&pen, pts, 3);
  }
}

void TPOVirtualTree::PaintRow(Gdiplus::Graphics& canvas, const TColumnLayout& layout, size_t row) {
  PVirtualNode node = FModel.VisibleRow(row);
  const RECT rowRect = RowRect(row);
  const bool selected = node == FFocusedNode;
  const bool hot = node == FHotNode;
  TColor background = Color();
  if (OnBeforeItemErase) OnBeforeItemErase(*this, node, rowRect, background);
  // Selection and hot colours override what OnBeforeItemErase chose; without focus the selection
  // colour is blended 45% toward white, and a hot row blends its background 35% toward the
  // selection colour, treating clNone as white.
  if (selected) background = Focused() ? FSelectionColor : BlendColor(FSelectionColor, 0xFFFFFF, 0.45f);
  else if (hot) background = BlendColor(background == clNone ? clWhite : background, FSelectionColor, 0.35f);
  FillRect(canvas, ToRectF(rowRect), background);
  if (OnAfterItemErase) OnAfterItemErase(*this, canvas, node, rowRect);

  // The cell font is created on first use and after each FontChanged.
  if (!FCellFont) FCellFont = Font().MakeGdipFont();
  // With no columns Layout supplies one cell as wide as the window, so at least one cell is
  // painted.
  const size_t columns = std::max<size_t>(FColumns.size(), 1);
  for (size_t c = 0; c < columns; ++c) {
    if (layout.Widths[c] <= 0) continue;
    const RECT cell{layout.Lefts[c], rowRect.top, layout.Lefts[c] + layout.Widths[c], rowRect.bottom};
    RECT content = cell;
    const Gdiplus::GraphicsState state = canvas.Save();
    // Each cell is clipped, so text or custom drawing cannot spill into the next column.
    canvas.IntersectClip(Gdiplus::Rect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top));
    if (c == 0) {
      const TMainCellLayout main = MainCell(node, cell.left);
      // A negative position means the row has no expander, or no check box.
      if (main.ExpandLeft >= 0) PaintExpandButton(canvas, main.ExpandLeft, cell.top, node->Expanded());
      if (main.CheckLeft >= 0)
        DrawCheckGlyph(canvas, static_cast<float>(main.CheckLeft + 1),
                       static_cast<float>(cell.top + (FScroll.RowHeight - 13) / 2), GlyphState(node->CheckState()),
                       FCheckColors, false, Enabled());
      content.left = main.ContentLeft;
    }
    // OnDrawNode takes precedence over OnGetText; with neither set, only the background is
    // painted.
    if (OnDrawNode) {
      OnDrawNode(*this, TVTPaintInfo{canvas, node, static_cast<int>(c), cell, content, selected, hot});
    } else if (OnGetText) {
      std::string text;
      OnGetText(*this, node, static_cast<int>(c), text);
      TTextFormat format;
      format.Horz = c < FColumns.size() ? static_cast<THorzAlign>(std::clamp(FColumns[c].Alignment, 0, 2))
                                        : THorzAlign::Left;
      format.Vert = TVertAlign::Center;
      format.Ellipsis = true;
      DrawText(canvas, text, *FCellFont, Enabled() ? Font().Color : 0x8C96A5,
               ToRectF(content.left + 2, content.top, content.right - content.left - 6,
                       content.bottom - content.top),
               format);
    }
    canvas.Restore(state);
    // Vertical lines separate columns; none is drawn after the last.
    if (FVertLines && c + 1 < columns)
      DrawLine(canvas, cell.right - 1.0f, static_cast<float>(cell.top), cell.right - 1.0f,
               static_cast<float>(cell.bottom), FGridLineColor);
  }
  if (FHorzLines)
    DrawLine(canvas, 0, rowRect.bottom - 1.0f, static_cast<float>(rowRect.right), rowRect.bottom - 1.0f,
             FGridLineColor);
  // The focus frame shows only while the window itself has the focus.
  if (selected && Focused())
    DrawFocusFrame(canvas, ToRectF(rowRect), BlendColor(FSelectionColor, 0x23406B, 0.5f));
}

// --- input ------------------------------------------------------------------------------

void TPOVirtualTree::ToggleExpanded(PVirtualNode node) {
  if (HasButton(node)) SetExpanded(node, !node->Expanded());
}

void TPOVirtualTree::ToggleChecked(PVirtualNode node) {
  // A disabled tree ignores toggles; OnChecked fires after the state has changed.
  if (!node || !node->HasCheckBox() || !Enabled()) return;
  FModel.ToggleCheckState(node);
  Changed();
  if (OnChecked) OnChecked(*this, node);
}

void TPOVirtualTree::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const TVTHitInfo hit = GetHitTestInfoAt(x, y);
  // A left click focuses the row before toggling it; every click is still passed to the base
  // class.
  if (button == mbLeft) {
    if (hit.OnHeader) {
      if (OnHeaderClick && hit.Column >= 0) OnHeaderClick(*this, hit.Column);
    } else if (hit.Node) {
      SetFocusedNode(hit.Node);
      if (hit.Part == TRowPart::ExpandButton) ToggleExpanded(hit.Node);
      else if (hit.Part == TRowPart::CheckBox) ToggleChecked(hit.Node);
    }
  }
  TWindow::MouseDown(button, shift, x, y);
}

void TPOVirtualTree::MouseMove(TShiftState shift, int x, int y) {
  const TVTHitInfo hit = GetHitTestInfoAt(x, y);
  // Only the old and new hot rows are repainted, and only when the hot row changes.
  if (hit.Node != FHotNode) {
    InvalidateNode(FHotNode);
    FHotNode = hit.Node;
    InvalidateNode(FHotNode);
  }
  TWindow::MouseMove(shift, x, y);
}

void TPOVirtualTree::MouseLeave() {
  InvalidateNode(FHotNode);
  FHotNode = nullptr;
  TWindow::MouseLeave();
}

void TPOVirtualTree::MoveFocus(long rows) {
  const size_t count = FModel.VisibleCount();
  if (count == 0) return;
  long current = FFocusedNode ? FModel.RowOf(FFocusedNode) : -1;
  // With no focused row any move lands on the first row; otherwise the target is clamped, e.g. 10
  // rows, focus on row 8, +5 gives 13, clamped to 9.
  long target = current < 0 ? 0 : current + rows;
  target = std::clamp<long>(target, 0, static_cast<long>(count) - 1);
  PVirtualNode node = FModel.VisibleRow(static_cast<size_t>(target));
  SetFocusedNode(node);
  ScrollIntoView(node);
}

void TPOVirtualTree::KeyDown(WORD& key, TShiftState shift) {
  TWindow::KeyDown(key, shift);
  // A page is one row fewer than fits in the view, at least 1: 376 / 20 = 18 rows, so 17.
  const long page = std::max<long>(FScroll.ViewHeight / std::max(FScroll.RowHeight, 1) - 1, 1);
  switch (key) {
    case VK_UP: MoveFocus(-1); break;
    case VK_DOWN: MoveFocus(1); break;
    case VK_PRIOR: MoveFocus(-page); break;
    case VK_NEXT: MoveFocus(page); break;
    // Moving by the whole row count always clamps to the first or last row.
    case VK_HOME: MoveFocus(-static_cast<long>(FModel.VisibleCount())); break;
    case VK_END: MoveFocus(static_cast<long>(FModel.VisibleCount())); break;
    case VK_SPACE: ToggleChecked(FFocusedNode); break;
    case VK_ADD:
    case VK_RIGHT:
      if (HasButton(FFocusedNode)) SetExpanded(FFocusedNode, true);
      break;
    case VK_SUBTRACT:
    case VK_LEFT:
      // Left collapses an open group; on a closed group or a child row it moves the focus to the
      // parent instead.
      if (HasButton(FFocusedNode) && FFocusedNode->Expanded()) SetExpanded(FFocusedNode, false);
      else if (FFocusedNode && FModel.GetNodeLevel(FFocusedNode) > 0) {
        SetFocusedNode(FFocusedNode->Parent());
        ScrollIntoView(FFocusedNode);
      }
      break;
    default:
      // Unhandled keys keep their code for the base class; handled ones are zeroed below.
      return;
  }
  key = 0;
}

LRESULT TPOVirtualTree::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kRowsChanged:
      // The flag is cleared first, so a later Changed can post again.
      FChangePosted = false;
      UpdateScrollBar();
      Invalidate();
      return 0;
    case WM_VSCROLL:
      // A zero lParam means the window's own scroll bar sent the message, not a scroll bar
      // control.
      if (lp == 0) {
        VScroll(LOWORD(wp));
        return 0;
      }
      break;
    case WM_MOUSEWHEEL: {
      // Partial deltas accumulate until a full notch: three deltas of 40 make 120, one notch
      // scrolled, remainder 0.
      FWheelRest += GET_WHEEL_DELTA_WPARAM(wp);
      const int notches = FWheelRest / WHEEL_DELTA;
      FWheelRest -= notches * WHEEL_DELTA;
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      // The page-scroll setting scrolls one view of rows per notch.
      if (lines == WHEEL_PAGESCROLL) lines = static_cast<UINT>(std::max(FScroll.ViewHeight / FScroll.RowHeight, 1));
      // A positive delta (wheel away from the user) scrolls up by notches times lines times row
      // height.
      ScrollBy(-static_cast<long long>(notches) * static_cast<long long>(lines) * FScroll.RowHeight);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      // The coordinates are cast to short so that negative positions keep their sign.
      const TVTHitInfo hit = GetHitTestInfoAt(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
      // A double click on a group row (not on its button or box) opens or closes it.
      if (hit.Node && hit.Part != TRowPart::ExpandButton && hit.Part != TRowPart::CheckBox)
        ToggleExpanded(hit.Node);
      // The double click still goes on to the base class.
      break;
    }
  }
  return TWindow::HandleMessage(msg, wp, lp);
}
