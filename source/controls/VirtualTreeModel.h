#pragma once
// The bookkeeping of the tree-grid, kept apart from its window so that it can
// be tested anywhere: rows that carry a record, groups with one level of
// children, check marks, expansion, the list of visible rows, the vertical
// scroll offset and the column layout with hit testing. Portable.
#include <any>
#include <memory>
#include <string>
#include <vector>

enum TCheckState { csUncheckedNormal, csCheckedNormal, csMixedNormal };

class TVirtualNode {
 public:
  TVirtualNode* Parent() const { return FParent; }  // null for the hidden root
  size_t Index() const { return FIndex; }            // position among its siblings
  size_t ChildCount() const { return FChildren.size(); }
  TVirtualNode* Child(size_t i) const { return i < FChildren.size() ? FChildren[i].get() : nullptr; }
  TCheckState CheckState() const { return FCheckState; }
  bool Checked() const { return FCheckState == csCheckedNormal; }
  bool HasCheckBox() const { return FHasCheckBox; }
  bool Expanded() const { return FExpanded; }

  std::any Data;  // the row's record

 private:
  friend class TVirtualTreeModel;
  TVirtualNode* FParent = nullptr;
  std::vector<std::unique_ptr<TVirtualNode>> FChildren;
  size_t FIndex = 0;
  TCheckState FCheckState = csUncheckedNormal;
  bool FHasCheckBox = false;
  bool FExpanded = false;
  // Children with a check box, and how many of them are checked or mixed:
  // a parent's state follows from them without walking its children.
  size_t FBoxChildren = 0;
  size_t FCheckedChildren = 0;
  size_t FMixedChildren = 0;
};
using PVirtualNode = TVirtualNode*;

// Rows of the tree: top-level rows and their children. A child is shown when
// its parent is expanded.
class TVirtualTreeModel {
 public:
  TVirtualTreeModel();

  // Adds a row at the end of `parent`'s children (top level when null).
  PVirtualNode AddChild(PVirtualNode parent, std::any data = {});
  // Removes a row with its children; with `alsoEmptyParent` its parent goes
  // too when it has no child left.
  void DeleteNode(PVirtualNode node, bool alsoEmptyParent = false);
  void Clear();

  size_t RootNodeCount() const { return FRoot.ChildCount(); }
  size_t TotalCount() const { return FTotal; }
  PVirtualNode GetFirst() const;
  // Depth-first order: a row, then its children, then its next sibling.
  PVirtualNode GetNext(PVirtualNode node) const;
  PVirtualNode GetFirstChild(PVirtualNode node) const;  // null node: the first top-level row
  PVirtualNode GetNextSibling(PVirtualNode node) const;
  PVirtualNode GetPreviousSibling(PVirtualNode node) const;
  int GetNodeLevel(PVirtualNode node) const;

  template <class T>
  T* GetNodeData(PVirtualNode node) const {
    return node ? std::any_cast<T>(&node->Data) : nullptr;
  }

  // Gives a row a check box or takes it away.
  void SetCheckType(PVirtualNode node, bool hasCheckBox);
  // Check marks. With AutoTristate (the default) checking a row sets its
  // children, and a parent shows checked, unchecked or mixed from its children.
  bool AutoTristate() const { return FAutoTristate; }
  void SetAutoTristate(bool value) { FAutoTristate = value; }
  void SetCheckState(PVirtualNode node, TCheckState state);
  // Checked, unchecked (mixed toggles to checked): what a click does.
  void ToggleCheckState(PVirtualNode node);

  void SetExpanded(PVirtualNode node, bool expanded);
  // Expanded here and in every parent, or at the top level.
  bool IsVisible(PVirtualNode node) const;

  // Visible rows, top to bottom.
  size_t VisibleCount() const;
  PVirtualNode VisibleRow(size_t row) const;
  // The row of a visible node, or -1.
  long RowOf(PVirtualNode node) const;

  // Bumped on every change of rows, checks or expansion (windows repaint then).
  unsigned Revision() const { return FRevision; }

 private:
  void Reindex(TVirtualNode& parent, size_t from);
  void InvalidateRows() const { FRowsValid = false; }
  void EnsureRows() const;
  // Adds (+1) or removes (-1) a child's mark in its parent's counts.
  static void CountIn(TVirtualNode& parent, const TVirtualNode& child, int sign);
  // Changes one row's own state and keeps its parents' counts and states right.
  void ChangeOwnState(PVirtualNode node, TCheckState state);
  void UpdateFromChildren(PVirtualNode node);
  size_t CountWithChildren(const TVirtualNode& node) const;

  TVirtualNode FRoot;
  size_t FTotal = 0;
  bool FAutoTristate = true;
  unsigned FRevision = 0;
  mutable std::vector<PVirtualNode> FRows;
  mutable bool FRowsValid = true;
};

// The vertical position of the list: fixed row height, an offset in pixels.
struct TScrollModel {
  int RowHeight = 20;
  int ViewHeight = 0;  // rows area, below the header
  long long Offset = 0;

  long long ContentHeight(size_t rows) const { return static_cast<long long>(rows) * RowHeight; }
  long long MaxOffset(size_t rows) const;
  void Clamp(size_t rows);
  // First and one past the last row that the view shows (partly or fully).
  size_t FirstVisibleRow() const;
  size_t EndVisibleRow(size_t rows) const;
  // The least scrolling that shows the whole row; returns true when the offset changed.
  bool ScrollIntoView(size_t row, size_t rows);
  // The row at a y inside the rows area, or -1 past the last row.
  long RowAt(int y, size_t rows) const;
  // The top of a row relative to the rows area.
  long long RowTop(size_t row) const { return static_cast<long long>(row) * RowHeight - Offset; }
};

struct TVirtualTreeColumn {
  std::string Text;
  int Width = 100;
  int MinWidth = 10;
  // Text alignment of the header and of the default cell drawing: 0 left, 1 centre, 2 right.
  int Alignment = 0;
  bool Visible = true;
};

// Left edges of the visible columns: one column (AutoSizeIndex) takes what
// the others leave of the width, never less than its minimum.
struct TColumnLayout {
  std::vector<int> Lefts;   // per column; hidden columns get their left but no width
  std::vector<int> Widths;  // 0 for hidden columns
  int TotalWidth = 0;

  static TColumnLayout Compute(const std::vector<TVirtualTreeColumn>& columns, int clientWidth,
                               int autoSizeIndex);
  // The column under x, or -1 (outside every column, or no columns at all).
  int ColumnAt(int x) const;
};

// Where a point of the row area lies inside a row's first column.
enum class TRowPart { Nowhere, ExpandButton, CheckBox, Item };

// Layout of the first column of a row: indent by level, the expand button
// when the row has children, the check box when it has one, then the item.
struct TMainCellLayout {
  int ExpandLeft = -1;  // -1 when there is no button
  int CheckLeft = -1;   // -1 when there is no check box
  int ContentLeft = 0;

  static constexpr int kButtonSize = 16;
  static constexpr int kCheckSize = 16;
  static TMainCellLayout Compute(int cellLeft, int level, int indent, bool hasButton, bool hasCheckBox);
  TRowPart PartAt(int x) const;
};
