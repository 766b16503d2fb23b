/*
 * Tests the tree-grid's row model and the geometry helpers around it: visible rows follow
 * expansion in tree order, deleting can take an emptied group with it, group and row checks drive
 * each other, and the depth-first walk ignores expansion. GroupedRows builds the two-group tree
 * that most cases start from. The scroll, column and main-cell layouts are pure arithmetic on
 * pixel sizes, so each expected value below can be worked out from the numbers set in its test.
 */
#include <gtest/gtest.h>

#include <string>

#include "VirtualTreeModel.h"

namespace {

// Two groups, as the lists fill them: a group row per kind with its files.
struct GroupedRows {
  TVirtualTreeModel model;
  PVirtualNode dll = nullptr;
  PVirtualNode exe = nullptr;
  // Builds DLL with a.dll, b.dll and c.dll, then EXE with x.exe, so the tree has six nodes and,
  // with both groups open, six visible rows.
  GroupedRows() {
    dll = Group("DLL");
    for (const char* f : {"a.dll", "b.dll", "c.dll"}) Row(dll, f);
    exe = Group("EXE");
    Row(exe, "x.exe");
  }
  // Adds a root node with a check box and opens it, so its children join the visible rows as soon
  // as they are added.
  PVirtualNode Group(const std::string& name) {
    PVirtualNode g = model.AddChild(nullptr, name);
    model.SetCheckType(g, true);
    model.SetExpanded(g, true);
    return g;
  }
  // Adds a checked child; the groups read as checked in the check test only because every row here
  // is added checked.
  PVirtualNode Row(PVirtualNode group, const std::string& name) {
    PVirtualNode r = model.AddChild(group, name);
    model.SetCheckType(r, true);
    model.SetCheckState(r, csCheckedNormal);
    return r;
  }
  // Joins the data of each visible row in row order, each followed by a space, so every expected
  // string ends in one.
  std::string Visible() const {
    std::string s;
    for (size_t i = 0; i < model.VisibleCount(); ++i) s += *model.GetNodeData<std::string>(model.VisibleRow(i)) + " ";
    return s;
  }
};

TEST(VirtualTreeModelTest, RowsFollowExpansionInTreeOrder) {
  GroupedRows t;
  EXPECT_EQ(t.Visible(), "DLL a.dll b.dll c.dll EXE x.exe ");
  EXPECT_EQ(t.model.TotalCount(), 6u);
  // Closing DLL hides its three rows but keeps the group row itself, which moves EXE up to row 1.
  t.model.SetExpanded(t.dll, false);
  EXPECT_EQ(t.Visible(), "DLL EXE x.exe ");
  EXPECT_EQ(t.model.RowOf(t.exe), 1);
  // A hidden row has no row number and gives -1.
  EXPECT_EQ(t.model.RowOf(t.model.GetFirstChild(t.dll)), -1);
  // A row added to a closed group stays out of sight until the group opens.
  t.Row(t.dll, "d.dll");
  // Still three: DLL, EXE and x.exe.
  EXPECT_EQ(t.model.VisibleCount(), 3u);
  t.model.SetExpanded(t.dll, true);
  EXPECT_EQ(t.Visible(), "DLL a.dll b.dll c.dll d.dll EXE x.exe ");
  t.Row(t.exe, "y.exe");  // appended at the end
  EXPECT_EQ(t.Visible(), "DLL a.dll b.dll c.dll d.dll EXE x.exe y.exe ");
  t.Row(t.dll, "e.dll");  // inserted in the middle of the rows
  EXPECT_EQ(t.Visible(), "DLL a.dll b.dll c.dll d.dll e.dll EXE x.exe y.exe ");
}

TEST(VirtualTreeModelTest, DeletingTheLastRowOfAGroupTakesTheGroup) {
  GroupedRows t;
  PVirtualNode x = t.model.GetFirstChild(t.exe);
  // Deleting a.dll with the flag set keeps DLL, which still has two rows.
  t.model.DeleteNode(t.model.GetFirstChild(t.dll), true);
  EXPECT_EQ(t.Visible(), "DLL b.dll c.dll EXE x.exe ");
  // Sibling indexes are renumbered: b.dll moves from 1 to 0.
  EXPECT_EQ(t.model.GetFirstChild(t.dll)->Index(), 0u);
  t.model.DeleteNode(x, true);
  EXPECT_EQ(t.Visible(), "DLL b.dll c.dll ");
  // The EXE group went with its last row, leaving DLL and its two rows, three nodes in all.
  EXPECT_EQ(t.model.RootNodeCount(), 1u);
  EXPECT_EQ(t.model.TotalCount(), 3u);
  // Without the flag the empty group stays.
  t.model.DeleteNode(t.model.GetFirstChild(t.dll));
  t.model.DeleteNode(t.model.GetFirstChild(t.dll));
  EXPECT_EQ(t.Visible(), "DLL ");
}

TEST(VirtualTreeModelTest, GroupChecksFollowTheirRowsAndTheOtherWay) {
  GroupedRows t;
  EXPECT_EQ(t.dll->CheckState(), csCheckedNormal);
  // The second DLL row, b.dll.
  PVirtualNode b = t.model.GetNextSibling(t.model.GetFirstChild(t.dll));
  t.model.ToggleCheckState(b);
  // One unchecked row among checked ones makes the group mixed.
  EXPECT_EQ(t.dll->CheckState(), csMixedNormal);
  t.model.ToggleCheckState(t.dll);  // mixed -> checked, every row with it
  for (PVirtualNode r = t.model.GetFirstChild(t.dll); r; r = t.model.GetNextSibling(r))
    EXPECT_TRUE(r->Checked());
  // Setting the group's state passes down to each of its rows.
  t.model.SetCheckState(t.dll, csUncheckedNormal);
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(t.exe->CheckState(), csCheckedNormal);  // the other group untouched
  // Deleting the one unchecked row leaves the group checked.
  t.model.SetCheckState(t.dll, csCheckedNormal);
  t.model.SetCheckState(b, csUncheckedNormal);
  t.model.DeleteNode(b);
  // Only the rows that remain, both checked, decide the group's state after the delete.
  EXPECT_EQ(t.dll->CheckState(), csCheckedNormal);
}

TEST(VirtualTreeModelTest, DepthFirstWalkVisitsEveryRowOnce) {
  GroupedRows t;
  t.model.SetExpanded(t.dll, false);  // the walk does not care about expansion
  std::string order;
  // GetFirst and GetNext walk depth first: a group, then its rows, then the next group.
  for (PVirtualNode n = t.model.GetFirst(); n; n = t.model.GetNext(n))
    order += *t.model.GetNodeData<std::string>(n) + " ";
  EXPECT_EQ(order, "DLL a.dll b.dll c.dll EXE x.exe ");
  // Root nodes are level 0 and their children level 1.
  EXPECT_EQ(t.model.GetNodeLevel(t.dll), 0);
  EXPECT_EQ(t.model.GetNodeLevel(t.model.GetFirstChild(t.dll)), 1);
  EXPECT_EQ(t.model.GetNodeData<int>(t.dll), nullptr);  // another record type
}

TEST(ScrollModelTest, ScrollIntoViewMovesTheLeast) {
  TScrollModel s;
  // Offset is the count of pixels scrolled from the top, as the values below show.
  s.RowHeight = 20;
  s.ViewHeight = 100;  // five rows
  const size_t rows = 50;
  // Row 4 spans 80 to 100 and already fits at offset 0, so nothing moves and the call returns
  // false.
  EXPECT_FALSE(s.ScrollIntoView(4, rows));
  // Row 5 spans 100 to 120; the least move puts its bottom on the view's bottom, 120 - 100 = 20.
  EXPECT_TRUE(s.ScrollIntoView(5, rows));
  EXPECT_EQ(s.Offset, 20);  // row 5 at the bottom
  EXPECT_TRUE(s.ScrollIntoView(0, rows));
  EXPECT_EQ(s.Offset, 0);
  s.ScrollIntoView(49, rows);
  // 49 * 20 + 20 - 100 = 900, which is also the largest offset for 50 rows, 1000 - 100.
  EXPECT_EQ(s.Offset, 900);
  // 900 / 20 = 45; the end row is one past the last shown.
  EXPECT_EQ(s.FirstVisibleRow(), 45u);
  EXPECT_EQ(s.EndVisibleRow(rows), 50u);
  s.Offset = 910;  // half a row: six rows show in part
  // Clamp pulls any offset past 50 * 20 - 100 = 900 back to 900.
  s.Clamp(rows);
  EXPECT_EQ(s.Offset, 900);
  s.Offset = 10;
  // At offset 10, rows 0 to 5 show, the first and last only in part.
  EXPECT_EQ(s.EndVisibleRow(rows) - s.FirstVisibleRow(), 6u);
  // y counts from the view's top: 15 + 10 = 25 lies in row 1, which spans 20 to 40.
  EXPECT_EQ(s.RowAt(15, rows), 1);
  EXPECT_EQ(s.RowAt(-1, rows), -1);
  s.Clamp(3);  // fewer rows than the view holds: back to the top
  EXPECT_EQ(s.Offset, 0);
  // 70 lies in row 3, past the last of three rows.
  EXPECT_EQ(s.RowAt(70, 3), -1);
}

TEST(ColumnLayoutTest, AutoSizeColumnTakesTheRestButKeepsItsMinimum) {
  std::vector<TVirtualTreeColumn> cols(3);
  cols[0].Width = 100;
  cols[1].Width = 200;
  cols[1].MinWidth = 160;
  cols[2].Width = 50;
  // Column 1 is auto-sized and takes what the others leave: 600 - 100 - 50 = 450.
  TColumnLayout l = TColumnLayout::Compute(cols, 600, 1);
  EXPECT_EQ(l.Widths, (std::vector<int>{100, 450, 50}));
  EXPECT_EQ(l.ColumnAt(99), 0);
  // Each column covers x from its left edge up to, but not including, left plus width.
  EXPECT_EQ(l.ColumnAt(100), 1);
  EXPECT_EQ(l.ColumnAt(599), 2);
  EXPECT_EQ(l.ColumnAt(600), -1);
  l = TColumnLayout::Compute(cols, 200, 1);
  // 200 - 150 leaves 50, below the minimum, so the column keeps 160 and the columns together pass
  // 200.
  EXPECT_EQ(l.Widths[1], 160);
  cols[0].Visible = false;
  // With -1 no column is auto-sized, and the hidden column takes no room, so x 10 falls in column
  // 1 and the total is 200 + 50.
  l = TColumnLayout::Compute(cols, 600, -1);
  EXPECT_EQ(l.ColumnAt(10), 1);
  EXPECT_EQ(l.TotalWidth, 250);
}

TEST(MainCellLayoutTest, ButtonAndCheckBoxComeBeforeTheItem) {
  // A group row's main cell: expand button, then check box, then the item.
  const TMainCellLayout group = TMainCellLayout::Compute(0, 0, 18, true, true);
  EXPECT_EQ(group.PartAt(group.ExpandLeft + 3), TRowPart::ExpandButton);
  EXPECT_EQ(group.PartAt(group.CheckLeft + 3), TRowPart::CheckBox);
  EXPECT_EQ(group.PartAt(group.ContentLeft), TRowPart::Item);
  const TMainCellLayout child = TMainCellLayout::Compute(0, 1, 18, false, true);
  EXPECT_EQ(child.ExpandLeft, -1);
  // Against the group, the child's check box moves right by one 18-pixel step but keeps no room
  // for the missing button.
  EXPECT_EQ(child.CheckLeft, group.CheckLeft + 18 - TMainCellLayout::kButtonSize);
  // With no button, the space left of the check box belongs to no part.
  EXPECT_EQ(child.PartAt(5), TRowPart::Nowhere);
}

}  // namespace
