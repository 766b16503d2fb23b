#pragma once
// The tree-grid of every list: virtual rows that carry a record, group rows
// with one level of children, check boxes, expansion, a header whose columns
// can be drawn by the page, per-cell drawing callbacks, fixed row height and
// vertical scrolling. Only the rows in view are painted, so long lists
// scroll as fast as short ones. The row bookkeeping is TVirtualTreeModel.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CheckGlyph.h"
#include "Drawing.h"
#include "VirtualTreeModel.h"
#include "Window.h"

class TPOVirtualTree;

// One cell to draw, in the tree's client coordinates.
struct TVTPaintInfo {
  Gdiplus::Graphics& Canvas;
  PVirtualNode Node;
  int Column;
  RECT CellRect;     // the whole cell
  RECT ContentRect;  // what is left after the expand button and the check box
  bool Selected;
  bool Hot;  // under the pointer
};

// Where a point of the client area lies.
struct TVTHitInfo {
  PVirtualNode Node = nullptr;  // null on the header or below the last row
  int Column = -1;
  bool OnHeader = false;
  TRowPart Part = TRowPart::Nowhere;  // in the first column of a row
};

using TVTDrawNodeEvent = std::function<void(TPOVirtualTree& Sender, const TVTPaintInfo& PaintInfo)>;
using TVTGetTextEvent =
    std::function<void(TPOVirtualTree& Sender, PVirtualNode Node, int Column, std::string& CellText)>;
// Before a row is painted: the page may choose its background colour.
using TVTBeforeItemEraseEvent =
    std::function<void(TPOVirtualTree& Sender, PVirtualNode Node, const RECT& ItemRect, TColor& Color)>;
// After the row background is painted, before its cells.
using TVTAfterItemEraseEvent = std::function<void(TPOVirtualTree& Sender, Gdiplus::Graphics& Canvas,
                                                  PVirtualNode Node, const RECT& ItemRect)>;
// A header column to draw; leave DefaultDraw true to get the standard look.
using TVTHeaderDrawEvent = std::function<void(TPOVirtualTree& Sender, Gdiplus::Graphics& Canvas,
                                              int Column, const RECT& Rect, bool& DefaultDraw)>;
using TVTNodeEvent = std::function<void(TPOVirtualTree& Sender, PVirtualNode Node)>;
using TVTColumnEvent = std::function<void(TPOVirtualTree& Sender, int Column)>;

class TPOVirtualTree : public TWindow {
 public:
  TPOVirtualTree();
  ~TPOVirtualTree() override;

  // --- rows ------------------------------------------------------------------------
  TVirtualTreeModel& Model() { return FModel; }
  const TVirtualTreeModel& Model() const { return FModel; }
  PVirtualNode AddChild(PVirtualNode parent, std::any data = {});
  // Removes a row with its children; with `alsoEmptyParent` its group goes too
  // when it has no row left.
  void DeleteNode(PVirtualNode node, bool alsoEmptyParent = false);
  void Clear();
  size_t RootNodeCount() const { return FModel.RootNodeCount(); }
  size_t TotalCount() const { return FModel.TotalCount(); }
  PVirtualNode GetFirst() const { return FModel.GetFirst(); }
  PVirtualNode GetNext(PVirtualNode node) const { return FModel.GetNext(node); }
  PVirtualNode GetFirstChild(PVirtualNode node) const { return FModel.GetFirstChild(node); }
  PVirtualNode GetNextSibling(PVirtualNode node) const { return FModel.GetNextSibling(node); }
  int GetNodeLevel(PVirtualNode node) const { return FModel.GetNodeLevel(node); }
  template <class T>
  T* GetNodeData(PVirtualNode node) const {
    return FModel.GetNodeData<T>(node);
  }

  // Gives the row a check box (or takes it away) and sets its state.
  void SetCheckType(PVirtualNode node, bool hasCheckBox);
  void SetCheckState(PVirtualNode node, TCheckState state);
  TCheckState CheckState(PVirtualNode node) const { return node ? node->CheckState() : csUncheckedNormal; }
  void SetExpanded(PVirtualNode node, bool expanded);
  bool Expanded(PVirtualNode node) const { return node && node->Expanded(); }
  void FullExpand();

  // Many changes in a row: the window is updated once at the end.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  // --- columns and look ----------------------------------------------------------------
  std::vector<TVirtualTreeColumn>& Columns() { return FColumns; }
  void SetColumns(std::vector<TVirtualTreeColumn> columns);
  void SetColumnText(int column, const std::string& text);
  // The column that takes the width the others leave (-1: none).
  void SetAutoSizeIndex(int column);
  bool HeaderVisible() const { return FHeaderVisible; }
  void SetHeaderVisible(bool value);
  int HeaderHeight() const { return FHeaderVisible ? FHeaderHeight : 0; }
  void SetHeaderHeight(int value);
  const TFont& HeaderFont() const { return FHeaderFont; }
  void SetHeaderFont(const TFont& font);
  int DefaultNodeHeight() const { return FScroll.RowHeight; }
  void SetDefaultNodeHeight(int value);
  int Indent() const { return FIndent; }
  // Where the expander, the check box and the content of a row's first cell
  // go when the cell starts at cellLeft.
  TMainCellLayout MainCell(PVirtualNode node, int cellLeft) const;
  void SetIndent(int value);
  void SetGridLines(bool vertical, bool horizontal);
  void SetSelectionColor(TColor color);
  void SetGridLineColor(TColor color);
  TCheckGlyphColors& CheckColors() { return FCheckColors; }

  // --- position ---------------------------------------------------------------------
  long long OffsetY() const { return FScroll.Offset; }
  void SetOffsetY(long long offset);
  void ScrollIntoView(PVirtualNode node);
  PVirtualNode TopNode() const;
  PVirtualNode FocusedNode() const { return FFocusedNode; }
  void SetFocusedNode(PVirtualNode node);
  bool Selected(PVirtualNode node) const { return node && node == FFocusedNode; }

  // --- hit testing and painting of single rows ---------------------------------------
  TVTHitInfo GetHitTestInfoAt(int x, int y) const;
  // A cell (column -1: the whole row) in client coordinates; empty when the row is not shown.
  RECT GetDisplayRect(PVirtualNode node, int column) const;
  void InvalidateNode(PVirtualNode node);
  void RepaintNode(PVirtualNode node);
  // Rows painted by the last paint (for tests and the benchmark).
  size_t LastPaintedRows() const { return FLastPaintedRows; }

  // --- events ------------------------------------------------------------------------
  TVTDrawNodeEvent OnDrawNode;
  TVTGetTextEvent OnGetText;
  TVTBeforeItemEraseEvent OnBeforeItemErase;
  TVTAfterItemEraseEvent OnAfterItemErase;
  TVTHeaderDrawEvent OnHeaderDrawColumn;
  TVTColumnEvent OnHeaderClick;
  TVTNodeEvent OnChecked;
  TVTNodeEvent OnExpanded;
  TVTNodeEvent OnCollapsed;
  TVTNodeEvent OnFocusChanged;
  // A node is about to go: the page frees what its record refers to.
  TVTNodeEvent OnFreeNode;

 protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(Gdiplus::Graphics& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  LRESULT DialogCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  void Resized() override;
  void FontChanged() override;

 private:
  // Rows or look changed: the scroll range and the picture follow when the
  // thread next handles its messages, once for many changes.
  void Changed();
  void UpdateScrollBar();
  void VScroll(WORD code);
  void ScrollBy(long long pixels);
  TColumnLayout Layout() const;
  RECT RowRect(size_t row) const;
  void PaintHeader(Gdiplus::Graphics& canvas, const TColumnLayout& layout);
  void PaintRow(Gdiplus::Graphics& canvas, const TColumnLayout& layout, size_t row);
  void PaintExpandButton(Gdiplus::Graphics& canvas, int x, int y, bool expanded);
  void ToggleExpanded(PVirtualNode node);
  void ToggleChecked(PVirtualNode node);
  void FreeNodeRecords(PVirtualNode node);
  void MoveFocus(long rows);

  TVirtualTreeModel FModel;
  TScrollModel FScroll;
  std::vector<TVirtualTreeColumn> FColumns;
  int FAutoSizeIndex = -1;
  bool FHeaderVisible = true;
  int FHeaderHeight = 24;
  TFont FHeaderFont;
  int FIndent = 18;
  bool FVertLines = false;
  bool FHorzLines = false;
  TColor FSelectionColor = 0xDCE8F7;
  TColor FGridLineColor = 0xE1E6EE;
  TCheckGlyphColors FCheckColors;
  PVirtualNode FFocusedNode = nullptr;
  PVirtualNode FHotNode = nullptr;
  int FUpdateCount = 0;
  bool FChangePosted = false;
  int FWheelRest = 0;
  size_t FLastPaintedRows = 0;
  std::unique_ptr<Gdiplus::Font> FCellFont;
};
