// How fast the tree-grid fills, paints and scrolls with 100,000 rows in five
// groups: every frame paints the visible rows of a 726 x 552 list into an
// off-screen bitmap, as WM_PAINT does.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "GdiObjects.h"
#include "VirtualTree.h"
#include "WindowDriver.h"

namespace {

// Node data of one row. Group rows show their name in column 0, file rows show theirs in column 1,
// and every row shows size in column 2.
struct Row {
  bool group = false;
  std::string name;
  std::string size;
};

// Elapsed time since start, in fractional milliseconds on the steady clock.
double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  GdiplusSession gdiplus;
  TTestHost host(800, 600);
  auto* tree = host.Make<TPOVirtualTree>();
  tree->SetBounds(0, 0, 726, 552);
  tree->SetColumns({{"", 120}, {"File name", 180}, {"Size", 80, 10, 2}, {"Version", 120}, {"Folder", 200}});
  tree->SetAutoSizeIndex(4);
  // Columns 3 and 4 get no text from this callback, so text keeps whatever it held.
  tree->OnGetText = [](TPOVirtualTree& t, PVirtualNode n, int column, std::string& text) {
    const Row& r = *t.GetNodeData<Row>(n);
    if (column == 0 && r.group) text = r.name;
    if (column == 1 && !r.group) text = r.name;
    if (column == 2) text = r.size;
  };

  // 5 groups of 20,000 gives 100,000 file rows under 5 group rows.
  constexpr int kGroups = 5;
  constexpr int kPerGroup = 20000;
  // The fill time covers adding, check boxes, check states and expanding for every row.
  auto start = std::chrono::steady_clock::now();
  std::vector<PVirtualNode> groups;
  for (int g = 0; g < kGroups; ++g) {
    PVirtualNode group = tree->AddChild(nullptr, Row{true, "Group " + std::to_string(g), ""});
    tree->SetCheckType(group, true);
    tree->SetExpanded(group, true);
    groups.push_back(group);
    for (int i = 0; i < kPerGroup; ++i) {
      PVirtualNode n = tree->AddChild(group, Row{false, "file" + std::to_string(i) + ".dll", "12 KB"});
      tree->SetCheckType(n, true);
      tree->SetCheckState(n, csCheckedNormal);
    }
  }
  const double fillMs = MsSince(start);

  const RECT client = tree->ClientRect();
  HDC screen = GetDC(nullptr);
  // The buffer is sized to the tree's client area; the screen DC is released once the buffer
  // exists.
  TMemoryCanvas buffer(screen, client.right, client.bottom);
  ReleaseDC(nullptr, screen);
  auto paint = [&] {
    Gdiplus::Graphics canvas(buffer.Dc());
    PrepareCanvas(canvas);
    tree->PaintTo(canvas);
  };
  // This untimed first paint keeps one-time setup out of the measured frames.
  paint();  // fonts made once

  // Page by page through the whole list, then line by line through a stretch of it.
  std::vector<double> frames;
  // Page is the list height below the header. Offsets step by 50 pages, so the loop paints about
  // total / (50 * page) frames across the whole height.
  const long long page = tree->ClientHeight() - tree->HeaderHeight();
  // Total assumes every visible row has the default height.
  const long long total = static_cast<long long>(tree->Model().VisibleCount()) * tree->DefaultNodeHeight();
  for (long long offset = 0; offset < total; offset += page * 50) {
    tree->SetOffsetY(offset);
    start = std::chrono::steady_clock::now();
    paint();
    frames.push_back(MsSince(start));
  }
  for (int i = 0; i < 200; ++i) {
    // Each of these 200 frames is one row further down, starting at 1,000,000 pixels.
    tree->SetOffsetY(1000000 + i * tree->DefaultNodeHeight());
    start = std::chrono::steady_clock::now();
    paint();
    frames.push_back(MsSince(start));
  }
  // Sorting puts the median at the middle index and the maximum at the back.
  std::sort(frames.begin(), frames.end());
  double sum = 0;
  for (double f : frames) sum += f;

  start = std::chrono::steady_clock::now();
  tree->ScrollIntoView(tree->GetFirstChild(groups.back()));
  const double intoViewMs = MsSince(start);
  start = std::chrono::steady_clock::now();
  tree->SetCheckState(groups[2], csUncheckedNormal);  // 20,000 rows follow
  const double checkMs = MsSince(start);
  start = std::chrono::steady_clock::now();
  tree->SetExpanded(groups[0], false);
  // Calling VisibleCount inside the timing puts the count after the collapse into collapseMs.
  tree->Model().VisibleCount();
  const double collapseMs = MsSince(start);

  std::printf("rows: %zu (%d groups), rows painted per frame: %zu\n", tree->TotalCount(), kGroups,
              tree->LastPaintedRows());
  std::printf("fill (add, check box, check): %.0f ms\n", fillMs);
  // Frames per second is 1000 divided by the mean frame time; a mean of 2 ms prints 500.
  std::printf("paint per frame over %zu frames: mean %.2f ms, median %.2f ms, max %.2f ms (%.0f frames/s)\n",
              frames.size(), sum / frames.size(), frames[frames.size() / 2], frames.back(),
              1000.0 / (sum / frames.size()));
  std::printf("scroll into view of a row 80,000 rows down: %.2f ms\n", intoViewMs);
  std::printf("uncheck a group of 20,000 rows: %.2f ms\n", checkMs);
  std::printf("close a group of 20,000 rows: %.2f ms\n", collapseMs);
  return 0;
}
