/*
 * Exercises the virtual tree with groups of file rows: checking, expanding, hit testing, deleting,
 * scrolling, keyboard moves and painting of a very large list. SetUp makes a 500-pixel-wide tree
 * with a 24-pixel header, four columns and room for ten 20-pixel rows, and its handlers read each
 * node's FileRow. AddGroup and AddFile make checked nodes, with groups opened. In, OnCheckBox and
 * OnButton turn a node and column into client coordinates taken from the tree's own display rects
 * and cell layout, so clicks land where the tree draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VirtualTree.h"
#include "WindowDriver.h"

namespace {

// The data held in each node: whether the row is a group, and the name shown in column 1.
struct FileRow {
  bool isGroup = false;
  std::string name;
};

class VirtualTreeTest : public ::testing::Test, protected WindowTestBase {
 protected:
  void SetUp() override {
    tree_ = host_->Make<TPOVirtualTree>();
    tree_->SetBounds(0, 0, 500, 24 + 10 * 20);  // header and ten rows
    // Widths 120 + 150 + 80 + 150 add up to the 500-pixel width. Column 0 holds the button and
    // check box and gets no text.
    tree_->SetColumns({{"", 120}, {"File", 150}, {"Size", 80}, {"Path", 150}});
    tree_->OnGetText = [](TPOVirtualTree& t, PVirtualNode n, int column, std::string& text) {
      if (column == 1) text = t.GetNodeData<FileRow>(n)->name;
    };
    // Records names in the order nodes are freed, so tests can check both which nodes went and in
    // what order.
    tree_->OnFreeNode = [this](TPOVirtualTree& t, PVirtualNode n) { freed_.push_back(t.GetNodeData<FileRow>(n)->name); };
  }
  // The tree goes before the records list its handler writes to.
  void TearDown() override { host_.reset(); }
  PVirtualNode AddGroup(const std::string& name) {
    PVirtualNode g = tree_->AddChild(nullptr, FileRow{true, name});
    tree_->SetCheckType(g, true);
    tree_->SetCheckState(g, csCheckedNormal);
    tree_->SetExpanded(g, true);
    return g;
  }
  PVirtualNode AddFile(PVirtualNode group, const std::string& name) {
    PVirtualNode n = tree_->AddChild(group, FileRow{false, name});
    tree_->SetCheckType(n, true);
    tree_->SetCheckState(n, csCheckedNormal);
    return n;
  }
  // A point inside a cell of a row, in the tree's client coordinates.
  POINT In(PVirtualNode node, int column, int dx = 30) {
    const RECT rc = tree_->GetDisplayRect(node, column);
    // The point is the vertical middle of the row, dx pixels in from the cell's left edge.
    return POINT{rc.left + dx, (rc.top + rc.bottom) / 2};
  }
  POINT OnCheckBox(PVirtualNode node) {
    // The layout, worked out from level, indent and whether the node has children, places the
    // check box; 5 pixels in lands inside it.
    const TMainCellLayout l = TMainCellLayout::Compute(0, tree_->GetNodeLevel(node), tree_->Indent(),
                                                       node->ChildCount() > 0, true);
    return In(node, 0, l.CheckLeft + 5);
  }
  POINT OnButton(PVirtualNode node) {
    // Level 0 is used because only groups, which are root nodes here, are clicked on their button.
    const TMainCellLayout l = TMainCellLayout::Compute(0, 0, tree_->Indent(), true, node->HasCheckBox());
    return In(node, 0, l.ExpandLeft + 5);
  }

  TPOVirtualTree* tree_ = nullptr;
  std::vector<std::string> freed_;
};

TEST_F(VirtualTreeTest, ClicksCheckRowsAndOpenAndCloseGroups) {
  PVirtualNode dll = AddGroup("DLL");
  PVirtualNode a = AddFile(dll, "a.dll");
  AddFile(dll, "b.dll");
  PVirtualNode exe = AddGroup("EXE");
  AddFile(exe, "x.exe");
  std::vector<PVirtualNode> checked;
  tree_->OnChecked = [&](TPOVirtualTree&, PVirtualNode n) { checked.push_back(n); };

  POINT p = OnCheckBox(a);
  ClickAt(*tree_, p.x, p.y);
  // Unchecking one of two files leaves the group mixed. OnChecked reports only the clicked node,
  // not the group whose state followed.
  EXPECT_EQ(tree_->CheckState(a), csUncheckedNormal);
  EXPECT_EQ(tree_->CheckState(dll), csMixedNormal);
  EXPECT_EQ(checked, std::vector<PVirtualNode>{a});

  p = OnCheckBox(dll);
  // Clicking a mixed group checks it along with all its children.
  ClickAt(*tree_, p.x, p.y);
  EXPECT_EQ(tree_->CheckState(a), csCheckedNormal);

  p = OnButton(dll);
  ClickAt(*tree_, p.x, p.y);
  EXPECT_FALSE(tree_->Expanded(dll));
  // Once the group is closed, DLL, EXE and x.exe remain: 3 visible rows.
  EXPECT_EQ(tree_->Model().VisibleCount(), 3u);
  EXPECT_EQ(tree_->GetHitTestInfoAt(p.x, In(exe, 1).y).Node, exe);  // the next group moved up

  p = In(dll, 1);
  // A double click on the group's text column opens it again, giving 5 rows.
  DoubleClickAt(*tree_, p.x, p.y);
  EXPECT_TRUE(tree_->Expanded(dll));
  EXPECT_EQ(tree_->Model().VisibleCount(), 5u);
}

TEST_F(VirtualTreeTest, MouseDownReportsTheCellUnderThePointer) {
  PVirtualNode dll = AddGroup("DLL");
  PVirtualNode a = AddFile(dll, "a.dll");
  TVTHitInfo seen;
  tree_->OnMouseDown = [&](TWindow&, TMouseButton, TShiftState, int x, int y) {
    seen = tree_->GetHitTestInfoAt(x, y);
  };
  // dx 5 lands just inside each of columns 1 to 3, and every mouse-down reports both the row and
  // the column.
  for (int column : {1, 2, 3}) {
    const POINT p = In(a, column, 5);
    ClickAt(*tree_, p.x, p.y);
    EXPECT_EQ(seen.Node, a);
    EXPECT_EQ(seen.Column, column);
  }
  EXPECT_EQ(tree_->FocusedNode(), a);
  // y 5 lies inside the 24-pixel header, and x 200 inside column 1, which spans 120 to 270.
  ClickAt(*tree_, 200, 5);
  EXPECT_TRUE(seen.OnHeader);
  EXPECT_EQ(seen.Column, 1);
  ClickAt(*tree_, 200, tree_->Height() - 3);  // below the last row
  EXPECT_EQ(seen.Node, nullptr);
}

TEST_F(VirtualTreeTest, DeletingTheLastFileTakesItsGroupAndItsRecords) {
  PVirtualNode dll = AddGroup("DLL");
  PVirtualNode a = AddFile(dll, "a.dll");
  PVirtualNode exe = AddGroup("EXE");
  AddFile(exe, "x.exe");
  ClickAt(*tree_, In(a, 1).x, In(a, 1).y);
  ASSERT_EQ(tree_->FocusedNode(), a);
  // a was the group's only file. The group is freed after its child, and the focus is cleared
  // rather than left on a freed node.
  tree_->DeleteNode(a, true);
  EXPECT_EQ(tree_->RootNodeCount(), 1u);
  EXPECT_EQ(tree_->FocusedNode(), nullptr);
  EXPECT_EQ(freed_, (std::vector<std::string>{"a.dll", "DLL"}));
  EXPECT_EQ(tree_->GetFirst(), exe);
  tree_->RenderToBitmap();  // painting after the deletion touches no freed row
}

TEST_F(VirtualTreeTest, ScrollIntoViewAndTheScrollBarAgree) {
  PVirtualNode g = AddGroup("DLL");
  std::vector<PVirtualNode> files;
  for (int i = 0; i < 200; ++i) files.push_back(AddFile(g, "f" + std::to_string(i) + ".dll"));
  tree_->ScrollIntoView(files.back());
  const RECT rc = tree_->GetDisplayRect(files.back(), -1);
  // Scrolling to the last row puts its bottom on the client's bottom, and the scroll bar's
  // position matches OffsetY.
  EXPECT_EQ(rc.bottom, tree_->ClientHeight());
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(tree_->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nPos, tree_->OffsetY());
  // There are 201 rows (the group plus 200 files) of 20 pixels. nMax is the last position, so the
  // range is nMax + 1 = 4020.
  EXPECT_EQ(si.nMax + 1, 201 * 20);

  // Closing the group brings the offset back into range.
  tree_->SetExpanded(g, false);
  EXPECT_EQ(tree_->OffsetY(), 0);
  // Scrolling to a row of a closed group opens it.
  tree_->ScrollIntoView(files[50]);
  EXPECT_TRUE(tree_->Expanded(g));
  // files[50] is row 51, since the group is row 0. Brought in at the bottom of a ten-row view, it
  // leaves row 51 - 9 = 42, which is files[41], at the top.
  EXPECT_EQ(tree_->TopNode(), files[50 - 9]);
}

TEST_F(VirtualTreeTest, WheelScrollBarAndKeysMoveTheView) {
  PVirtualNode g = AddGroup("DLL");
  for (int i = 0; i < 100; ++i) AddFile(g, "f" + std::to_string(i));
  SendMessageW(tree_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  // Only the direction of the wheel scroll is checked, not its size.
  EXPECT_GT(tree_->OffsetY(), 0);
  SendMessageW(tree_->Handle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(tree_->OffsetY(), 0);
  SendMessageW(tree_->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  // A page is 9 rows, one fewer than the ten in view.
  EXPECT_EQ(tree_->OffsetY(), 9 * 20);
  SendMessageW(tree_->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  // 101 rows (the group plus 100 files) make 2020 pixels. The bottom offset is that less the
  // 200-pixel view, 1820.
  EXPECT_EQ(tree_->OffsetY(), 101 * 20 - 10 * 20);

  // The keys act on the focused node, so the group is focused first.
  tree_->SetFocusedNode(g);
  PressKey(*tree_, VK_HOME);
  EXPECT_EQ(tree_->OffsetY(), 0);
  PressKey(*tree_, VK_DOWN);
  EXPECT_EQ(tree_->FocusedNode(), tree_->GetFirstChild(g));
  PressKey(*tree_, VK_SPACE);
  // Space toggles the check box of the focused row.
  EXPECT_EQ(tree_->CheckState(tree_->FocusedNode()), csUncheckedNormal);
  PressKey(*tree_, VK_LEFT);  // to the group
  EXPECT_EQ(tree_->FocusedNode(), g);
  PressKey(*tree_, VK_LEFT);  // closes it
  EXPECT_FALSE(tree_->Expanded(g));
  PressKey(*tree_, VK_END);
  EXPECT_EQ(tree_->FocusedNode(), g);  // the only row left
}

TEST_F(VirtualTreeTest, PaintsOnlyTheRowsInViewAndCallsThePageForCells) {
  tree_->BeginUpdate();
  for (int g = 0; g < 5; ++g) {
    PVirtualNode group = AddGroup("G" + std::to_string(g));
    for (int i = 0; i < 20000; ++i) tree_->AddChild(group, FileRow{false, "row"});
  }
  tree_->EndUpdate();
  // The additions are bracketed by BeginUpdate and EndUpdate. The total is 5 groups plus 5 * 20000
  // files, 100005.
  ASSERT_EQ(tree_->TotalCount(), 100005u);
  int cells = 0;
  TColor groupColour = 0xF6F6FB;
  // Groups get their own background through OnBeforeItemErase, while files stay white.
  tree_->OnBeforeItemErase = [&](TPOVirtualTree& t, PVirtualNode n, const RECT&, TColor& c) {
    if (t.GetNodeData<FileRow>(n)->isGroup) c = groupColour;
  };
  tree_->OnDrawNode = [&](TPOVirtualTree&, const TVTPaintInfo& info) {
    ++cells;
    // A partly shown top row can start up to one row height above the header's bottom edge, so
    // that is the lowest allowed top.
    EXPECT_GE(info.CellRect.top, tree_->HeaderHeight() - 20);
  };
  tree_->SetOffsetY(20 * 50000);
  tree_->RenderToBitmap();
  // An offset of 1000000 pixels puts row 50000 at the top. Ten rows fit plus one partly shown, so
  // at most 11 are painted, and OnDrawNode runs once per cell, 4 per row.
  EXPECT_LE(tree_->LastPaintedRows(), 11u);
  EXPECT_EQ(cells, static_cast<int>(tree_->LastPaintedRows()) * 4);

  tree_->SetOffsetY(0);
  auto bitmap = tree_->RenderToBitmap();
  const int x = tree_->ClientWidth() - 5;  // right of the text
  // 5 pixels from the right edge is past any text. y 34 is the middle of row 0, the first group,
  // and y 54 the middle of row 1, a white file row.
  EXPECT_EQ(PixelAt(*bitmap, x, 24 + 10), groupColour);  // first row: a group
  EXPECT_EQ(PixelAt(*bitmap, x, 24 + 30), 0xFFFFFFu);
}

TEST_F(VirtualTreeTest, HeaderColumnsCanBeDrawnByThePage) {
  std::vector<int> drawn;
  // Setting def to false skips the tree's own drawing of that column, so the red fill stays.
  tree_->OnHeaderDrawColumn = [&](TPOVirtualTree&, Gdiplus::Graphics& g, int column, const RECT& rc, bool& def) {
    drawn.push_back(column);
    if (column == 2) {
      FillRect(g, ToRectF(rc), 0xFF0000);
      def = false;
    }
  };
  auto bitmap = tree_->RenderToBitmap();
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3}));
  // Column 2 starts at 120 + 150 = 270, so x 310 is 40 pixels into it; y 12 is the middle of the
  // 24-pixel header.
  EXPECT_EQ(PixelAt(*bitmap, 120 + 150 + 40, 12), 0xFF0000u);
  tree_->SetHeaderVisible(false);
  drawn.clear();
  tree_->RenderToBitmap();
  // With the header hidden, the handler is never called.
  EXPECT_TRUE(drawn.empty());
}

}  // namespace
