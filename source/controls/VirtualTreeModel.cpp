/*
 * Keeps a tree of rows under a hidden root node and a cached list of the rows that are currently
 * visible, in depth-first order. Each parent holds counts of its children that have a check box
 * and of those checked or mixed, so a tri-state mark can be recomputed without walking children; a
 * change propagates upward until a parent's state stays the same. Every mutator bumps FRevision.
 * Those that can reorder or hide rows mark the row cache stale, and EnsureRows rebuilds it lazily
 * on the next VisibleCount, VisibleRow or RowOf. TScrollModel, TColumnLayout and TMainCellLayout
 * turn pixels into rows, columns and row parts for painting and hit testing.
 */
#include "VirtualTreeModel.h"

#include <algorithm>

// The hidden root is marked expanded, and SetExpanded refuses to change it.
TVirtualTreeModel::TVirtualTreeModel() { FRoot.FExpanded = true; }

PVirtualNode TVirtualTreeModel::AddChild(PVirtualNode parent, std::any data) {
  // A null parent puts the row at the top level, under the hidden root.
  TVirtualNode& owner = parent ? *parent : FRoot;
  auto node = std::make_unique<TVirtualNode>();
  node->FParent = &owner;
  // FIndex is the position in the parent's vector; sibling navigation and DeleteNode's erase
  // depend on it staying exact.
  node->FIndex = owner.FChildren.size();
  node->Data = std::move(data);
  PVirtualNode raw = node.get();
  owner.FChildren.push_back(std::move(node));
  ++FTotal;
  ++FRevision;
  // Appending below the last visible row keeps the row list: the usual case
  // while a scan fills the list.
  if (FRowsValid && IsVisible(raw)) {
    // The list survives only when the new node directly follows the current last row. Example:
    // top-level rows A and B, A expanded; a new child of A sits between them, GetNext(B) is null
    // rather than the new node, so the list is rebuilt. A node under a collapsed parent leaves the
    // list untouched.
    if (FRows.empty() || GetNext(FRows.back()) == raw)
      FRows.push_back(raw);
    else
      InvalidateRows();
  }
  return raw;
}

// Counts the node itself plus all descendants, so a row with three leaf children gives 4.
size_t TVirtualTreeModel::CountWithChildren(const TVirtualNode& node) const {
  size_t n = 1;
  for (const auto& c : node.FChildren) n += CountWithChildren(*c);
  return n;
}

// The subtree is taken out of FTotal and the node's mark out of the parent's counts before the
// erase, because the erase destroys the node. Null and the hidden root are ignored.
void TVirtualTreeModel::DeleteNode(PVirtualNode node, bool alsoEmptyParent) {
  if (!node || node == &FRoot) return;
  TVirtualNode* parent = node->FParent;
  const size_t index = node->FIndex;
  FTotal -= CountWithChildren(*node);
  CountIn(*parent, *node, -1);
  // The unique_ptr owns the node, so this frees it and its whole subtree; any pointer to them
  // dangles afterwards.
  parent->FChildren.erase(parent->FChildren.begin() + static_cast<std::ptrdiff_t>(index));
  // Later siblings shift down: deleting index 1 of 4 renumbers the former 2 and 3 as 1 and 2.
  Reindex(*parent, index);
  ++FRevision;
  InvalidateRows();
  if (parent == &FRoot) return;
  if (alsoEmptyParent && parent->FChildren.empty()) {
    // Passing false removes at most one extra level. That call also fixes the grandparent's counts
    // and state.
    DeleteNode(parent, false);
    return;
  }
  // The parent lost a child from its counts, so its tri-state is derived again.
  UpdateFromChildren(parent);
}

// Destroying the root's children frees every node. An empty row list is already correct, so it is
// marked valid rather than rebuilt.
void TVirtualTreeModel::Clear() {
  FRoot.FChildren.clear();
  FRoot.FBoxChildren = FRoot.FCheckedChildren = FRoot.FMixedChildren = 0;
  FTotal = 0;
  ++FRevision;
  FRows.clear();
  FRowsValid = true;
}

void TVirtualTreeModel::Reindex(TVirtualNode& parent, size_t from) {
  for (size_t i = from; i < parent.FChildren.size(); ++i) parent.FChildren[i]->FIndex = i;
}

PVirtualNode TVirtualTreeModel::GetFirst() const { return FRoot.Child(0); }

// Descends into children whatever their expansion, so this walks every node, not only visible
// rows. Otherwise it climbs until some ancestor has a next sibling; the last descendant of the
// last top-level row yields null.
PVirtualNode TVirtualTreeModel::GetNext(PVirtualNode node) const {
  if (!node) return nullptr;
  if (!node->FChildren.empty()) return node->FChildren.front().get();
  for (PVirtualNode n = node; n && n != &FRoot; n = n->FParent) {
    if (PVirtualNode sibling = GetNextSibling(n)) return sibling;
  }
  return nullptr;
}

PVirtualNode TVirtualTreeModel::GetFirstChild(PVirtualNode node) const { return (node ? node : &FRoot)->Child(0); }

PVirtualNode TVirtualTreeModel::GetNextSibling(PVirtualNode node) const {
  if (!node || !node->FParent) return nullptr;
  return node->FParent->Child(node->FIndex + 1);
}

PVirtualNode TVirtualTreeModel::GetPreviousSibling(PVirtualNode node) const {
  if (!node || !node->FParent || node->FIndex == 0) return nullptr;
  return node->FParent->Child(node->FIndex - 1);
}

// Null and the hidden root give -1, top-level rows 0, and their children 1.
int TVirtualTreeModel::GetNodeLevel(PVirtualNode node) const {
  int level = -1;
  for (PVirtualNode n = node; n && n != &FRoot; n = n->FParent) ++level;
  return level;
}

// Rows without a check box never count, so they do not affect a parent's state. Calls must pair
// up: remove with the old state, then add with the new one.
void TVirtualTreeModel::CountIn(TVirtualNode& parent, const TVirtualNode& child, int sign) {
  if (!child.FHasCheckBox) return;
  parent.FBoxChildren += sign;
  if (child.FCheckState == csCheckedNormal) parent.FCheckedChildren += sign;
  if (child.FCheckState == csMixedNormal) parent.FMixedChildren += sign;
}

// Requires a node with a parent. The recursion through UpdateFromChildren stops at the root, or at
// the first ancestor whose state does not change, thanks to the early return.
void TVirtualTreeModel::ChangeOwnState(PVirtualNode node, TCheckState state) {
  if (node->FCheckState == state) return;
  TVirtualNode* parent = node->FParent;
  CountIn(*parent, *node, -1);
  node->FCheckState = state;
  CountIn(*parent, *node, +1);
  if (parent != &FRoot) UpdateFromChildren(parent);
}

void TVirtualTreeModel::UpdateFromChildren(PVirtualNode node) {
  // Only with AutoTristate, a check box on the node and at least one boxed child.
  if (!FAutoTristate || !node->FHasCheckBox || node->FBoxChildren == 0) return;
  // Example: 3 boxed children with 2 checked give mixed; 3 checked give checked; none checked or
  // mixed give unchecked.
  const TCheckState state = node->FCheckedChildren == node->FBoxChildren ? csCheckedNormal
                            : node->FCheckedChildren + node->FMixedChildren > 0 ? csMixedNormal
                                                                                 : csUncheckedNormal;
  ChangeOwnState(node, state);
}

void TVirtualTreeModel::SetCheckType(PVirtualNode node, bool hasCheckBox) {
  if (!node || node == &FRoot || node->FHasCheckBox == hasCheckBox) return;
  // The mark leaves the parent's counts under the old flag and re-enters under the new one, so the
  // counts stay exact.
  CountIn(*node->FParent, *node, -1);
  node->FHasCheckBox = hasCheckBox;
  CountIn(*node->FParent, *node, +1);
  if (node->FParent != &FRoot) UpdateFromChildren(node->FParent);
  // A node that gains a box takes its state from its children's counts at once.
  if (hasCheckBox) UpdateFromChildren(node);
  ++FRevision;
}

void TVirtualTreeModel::SetCheckState(PVirtualNode node, TCheckState state) {
  if (!node || node == &FRoot) return;
  // Checked or unchecked is pushed onto the direct children with boxes only, not deeper. Each
  // child change re-derives this node's state along the way. The final ChangeOwnState then sets
  // the requested state. Mixed is never pushed down.
  if (FAutoTristate && state != csMixedNormal) {
    for (auto& child : node->FChildren)
      if (child->FHasCheckBox) ChangeOwnState(child.get(), state);
  }
  ChangeOwnState(node, state);
  ++FRevision;
}

void TVirtualTreeModel::ToggleCheckState(PVirtualNode node) {
  if (!node) return;
  // Unchecked and mixed both become checked.
  SetCheckState(node, node->FCheckState == csCheckedNormal ? csUncheckedNormal : csCheckedNormal);
}

void TVirtualTreeModel::SetExpanded(PVirtualNode node, bool expanded) {
  if (!node || node == &FRoot || node->FExpanded == expanded) return;
  node->FExpanded = expanded;
  ++FRevision;
  // Expanding or collapsing inserts or removes a run of rows, so the cache is rebuilt rather than
  // patched.
  InvalidateRows();
}

bool TVirtualTreeModel::IsVisible(PVirtualNode node) const {
  // Only ancestors matter, not the node's own FExpanded. Top-level rows are always visible, and
  // null is not.
  for (PVirtualNode p = node ? node->FParent : nullptr; p && p != &FRoot; p = p->FParent)
    if (!p->FExpanded) return false;
  return node != nullptr;
}

void TVirtualTreeModel::EnsureRows() const {
  // A const method that refills the mutable cache. FTotal bounds the row count, so the reserve
  // avoids regrowth.
  if (FRowsValid) return;
  FRows.clear();
  FRows.reserve(FTotal);
  // Iterative walk: each row, then its children when expanded.
  std::vector<const TVirtualNode*> stack{&FRoot};
  // Parallel to stack: for each level it holds the index of the next child to emit.
  std::vector<size_t> next{0};
  while (!stack.empty()) {
    const TVirtualNode* owner = stack.back();
    // This reference is only used before the push_back below, which may reallocate `next`.
    size_t& i = next.back();
    if (i >= owner->FChildren.size()) {
      stack.pop_back();
      next.pop_back();
      continue;
    }
    PVirtualNode node = owner->FChildren[i++].get();
    FRows.push_back(node);
    // Children of a collapsed node are skipped entirely.
    if (node->FExpanded && !node->FChildren.empty()) {
      stack.push_back(node);
      next.push_back(0);
    }
  }
  FRowsValid = true;
}

size_t TVirtualTreeModel::VisibleCount() const {
  EnsureRows();
  return FRows.size();
}

PVirtualNode TVirtualTreeModel::VisibleRow(size_t row) const {
  EnsureRows();
  return row < FRows.size() ? FRows[row] : nullptr;
}

long TVirtualTreeModel::RowOf(PVirtualNode node) const {
  // Hidden nodes return -1 without rebuilding the cache. Otherwise the search is linear in the row
  // count.
  if (!IsVisible(node)) return -1;
  EnsureRows();
  const auto it = std::find(FRows.begin(), FRows.end(), node);
  return it == FRows.end() ? -1 : static_cast<long>(it - FRows.begin());
}

// --- scrolling -------------------------------------------------------------------

long long TScrollModel::MaxOffset(size_t rows) const {
  // Example: 50 rows of 20 px in a 300 px view give 700. Fewer rows than the view holds give 0. A
  // negative view height counts as 0.
  return std::max<long long>(0, ContentHeight(rows) - std::max(ViewHeight, 0));
}

void TScrollModel::Clamp(size_t rows) { Offset = std::clamp<long long>(Offset, 0, MaxOffset(rows)); }

size_t TScrollModel::FirstVisibleRow() const {
  // Integer division: an offset of 45 with 20 px rows gives row 2, which is partly shown.
  return RowHeight > 0 ? static_cast<size_t>(std::max<long long>(Offset, 0) / RowHeight) : 0;
}

size_t TScrollModel::EndVisibleRow(size_t rows) const {
  if (RowHeight <= 0) return 0;
  const long long bottom = Offset + std::max(ViewHeight, 0);
  // Rounds up so a partly shown last row counts. Offset 45 and view 100 give bottom 145 and end 8,
  // so rows 2 to 7 are shown. The result is clamped to the row count.
  const long long end = (bottom + RowHeight - 1) / RowHeight;
  return static_cast<size_t>(std::clamp<long long>(end, 0, static_cast<long long>(rows)));
}

bool TScrollModel::ScrollIntoView(size_t row, size_t rows) {
  const long long before = Offset;
  // Example: row 10 at 20 px, offset 0, view 100. Top is 200 and bottom 220, which lies below the
  // view, so the offset becomes 120.
  const long long top = static_cast<long long>(row) * RowHeight;
  const long long bottom = top + RowHeight;
  if (top < Offset)
    Offset = top;
  else if (bottom > Offset + ViewHeight)
    Offset = bottom - ViewHeight;
  Clamp(rows);
  return Offset != before;
}

long TScrollModel::RowAt(int y, size_t rows) const {
  if (y < 0 || RowHeight <= 0) return -1;
  // Example: offset 45 and y 10 give 55 / 20, which is row 2.
  const long long row = (Offset + y) / RowHeight;
  return row < static_cast<long long>(rows) ? static_cast<long>(row) : -1;
}

// --- columns ---------------------------------------------------------------------

TColumnLayout TColumnLayout::Compute(const std::vector<TVirtualTreeColumn>& columns, int clientWidth,
                                     int autoSizeIndex) {
  TColumnLayout layout;
  layout.Lefts.resize(columns.size());
  layout.Widths.resize(columns.size());
  int fixed = 0;
  // First pass: the width of every visible column except the auto-size one, each at least its
  // MinWidth. An index that matches no column leaves every column at its own width.
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].Visible && static_cast<int>(i) != autoSizeIndex)
      fixed += std::max(columns[i].Width, columns[i].MinWidth);
  int x = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    layout.Lefts[i] = x;
    if (!columns[i].Visible) continue;
    int w = std::max(columns[i].Width, columns[i].MinWidth);
    // Example: two other columns of 100 and client width 500 give the auto column 300. With a
    // client width of 150 the difference is negative, so the column gets its MinWidth.
    if (static_cast<int>(i) == autoSizeIndex) w = std::max(clientWidth - fixed, columns[i].MinWidth);
    layout.Widths[i] = w;
    x += w;
  }
  layout.TotalWidth = x;
  return layout;
}

int TColumnLayout::ColumnAt(int x) const {
  for (size_t i = 0; i < Lefts.size(); ++i)
    if (Widths[i] > 0 && x >= Lefts[i] && x < Lefts[i] + Widths[i]) return static_cast<int>(i);
  return -1;
}

TMainCellLayout TMainCellLayout::Compute(int cellLeft, int level, int indent, bool hasButton,
                                         bool hasCheckBox) {
  TMainCellLayout l;
  // Negative levels count as 0. Example: cellLeft 0, level 1, indent 18, with button and box:
  // button at 20, check at 36, content at 56.
  int x = cellLeft + 2 + std::max(level, 0) * indent;
  if (hasButton) {
    l.ExpandLeft = x;
    x += kButtonSize;
  }
  if (hasCheckBox) {
    l.CheckLeft = x;
    x += kCheckSize + 2;
  }
  l.ContentLeft = x + 2;
  return l;
}

TRowPart TMainCellLayout::PartAt(int x) const {
  // Tested in order: button, then check box, then content. The indent and the gaps before the
  // content give Nowhere.
  if (ExpandLeft >= 0 && x >= ExpandLeft && x < ExpandLeft + kButtonSize) return TRowPart::ExpandButton;
  if (CheckLeft >= 0 && x >= CheckLeft && x < CheckLeft + kCheckSize) return TRowPart::CheckBox;
  if (x >= ContentLeft) return TRowPart::Item;
  return TRowPart::Nowhere;
}
