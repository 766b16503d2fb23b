// The error list's groups and rows, on the tree-grid's row model.
#include <gtest/gtest.h>

#include "HomeErrorList.h"

namespace {

// A found file of the given kind in System32, with its check and download fields left at their
// defaults.
TDllErrorInfo Found(const std::string& name, TFileType kind) {
  TDllErrorInfo f;
  f.FileName = name;
  f.FilePath = "System32\\";
  f.FileType = kind;
  return f;
}

// "[kind] name name [kind] name": the list as a user reads it.
std::string Shape(const TVirtualTreeModel& model) {
  std::string s;
  for (PVirtualNode n = model.GetFirst(); n; n = model.GetNext(n)) {
    const TDllErrorInfo* info = RowInfo(model, n);
    if (!s.empty()) s += ' ';
    s += info->IsFather ? "[" + std::to_string(info->FileType) + "]" : info->FileName;
  }
  return s;
}

}  // namespace

TEST(HomeErrorList, GroupsAppearInTheOrderTheirKindsAreFirstMet) {
  TVirtualTreeModel model;
  THomeGroups groups;
  AddErrorRow(model, groups, Found("a.sys", ftSys));
  AddErrorRow(model, groups, Found("b.dll", ftDll));
  // c.sys joins the SYS group made for a.sys and follows it, though b.dll was added between them.
  PVirtualNode c = AddErrorRow(model, groups, Found("c.sys", ftSys));
  EXPECT_EQ(Shape(model), "[5] a.sys c.sys [1] b.dll");
  EXPECT_EQ(FileRowCount(model), 3);
  EXPECT_TRUE(c->Checked());
  // The new group is open and, since its rows are checked, reads as checked.
  EXPECT_TRUE(groups.Get(ftSys)->Expanded());
  EXPECT_TRUE(groups.Get(ftSys)->Checked());
  // Get gives nullptr for a kind that has no group.
  EXPECT_EQ(groups.Get(ftExe), nullptr);
}

TEST(HomeErrorList, RepairedRowsGoAndTheirEmptyGroupWithThem) {
  TVirtualTreeModel model;
  THomeGroups groups;
  PVirtualNode a = AddErrorRow(model, groups, Found("a.dll", ftDll));
  PVirtualNode b = AddErrorRow(model, groups, Found("b.dll", ftDll));
  PVirtualNode s = AddErrorRow(model, groups, Found("s.sys", ftSys));
  // RemoveRepairedRow returns the kind of the row it removed.
  EXPECT_EQ(RemoveRepairedRow(model, groups, a), ftDll);
  EXPECT_EQ(Shape(model), "[1] b.dll [5] s.sys");
  // s.sys was the SYS group's only row, so the group goes and THomeGroups forgets it.
  RemoveRepairedRow(model, groups, s);
  EXPECT_EQ(Shape(model), "[1] b.dll");
  EXPECT_EQ(groups.Get(ftSys), nullptr);  // a later SYS error makes a new group
  AddErrorRow(model, groups, Found("t.sys", ftSys));
  EXPECT_EQ(Shape(model), "[1] b.dll [5] t.sys");
  RemoveRepairedRow(model, groups, b);
  EXPECT_EQ(Shape(model), "[5] t.sys");
}

TEST(HomeErrorList, RepairTakesRowsInListOrderPassingOverFailedOnes) {
  TVirtualTreeModel model;
  THomeGroups groups;
  PVirtualNode a = AddErrorRow(model, groups, Found("a.exe", ftExe));
  PVirtualNode b = AddErrorRow(model, groups, Found("b.dll", ftDll));
  // SetFileRowsStatus changes file rows only.
  SetFileRowsStatus(model, dlsFixInit);
  EXPECT_EQ(RowInfo(model, groups.Get(ftExe))->DownLoadInfo.Status, dlsInit);  // group rows are not files
  // The first row in list order that is still pending.
  EXPECT_EQ(FirstPendingFileRow(model), a);
  // A row marked failed is passed over, so the next file row, b, is the one returned.
  model.GetNodeData<TDllErrorInfo>(a)->DownLoadInfo.Status = dlsFailer;
  EXPECT_EQ(FirstPendingFileRow(model), b);
  model.GetNodeData<TDllErrorInfo>(b)->DownLoadInfo.Status = dlsFailer;
  // With every file row failed, nothing is pending.
  EXPECT_EQ(FirstPendingFileRow(model), nullptr);
}

TEST(HomeErrorList, SavedRowsLoadBackIntoTheSameListAndGroups) {
  TVirtualTreeModel model;
  THomeGroups groups;
  AddErrorRow(model, groups, Found("a.dll", ftDll));
  AddErrorRow(model, groups, Found("s.sys", ftSys));
  AddErrorRow(model, groups, Found("b.dll", ftDll));

  TVirtualTreeModel loaded;
  THomeGroups loadedGroups;
  // ErrorListRows flattens the list with each group before its rows, and LoadErrorRows rebuilds
  // it, filling loadedGroups as it goes.
  LoadErrorRows(loaded, loadedGroups, ErrorListRows(model));
  EXPECT_EQ(Shape(loaded), Shape(model));
  // Loading registered each group, so c.dll lands under the loaded DLL group instead of making a
  // new one.
  AddErrorRow(loaded, loadedGroups, Found("c.dll", ftDll));
  EXPECT_EQ(Shape(loaded), "[1] a.dll b.dll c.dll [5] s.sys");

  // Two groups of one kind (an older list): the last one is the kind's group.
  std::vector<TDllErrorInfo> rows = ErrorListRows(model);
  // rows[0] is the DLL group row, so this appends a second DLL group that holds z.dll.
  rows.push_back(rows[0]);
  rows.push_back(Found("z.dll", ftDll));
  TVirtualTreeModel older;
  // loadedGroups is reused; loading replaces its DLL entry with the last DLL group it meets.
  LoadErrorRows(older, loadedGroups, rows);
  AddErrorRow(older, loadedGroups, Found("y.dll", ftDll));
  EXPECT_EQ(Shape(older), "[1] a.dll b.dll [5] s.sys [1] z.dll y.dll");

  // One report group per group row, in list order, each carrying its files.
  const std::vector<TReportGroup> report = ErrorListReportGroups(model);
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0].Kind, ftDll);
  EXPECT_EQ(report[0].Files.size(), 2u);
  EXPECT_EQ(report[1].Files[0].FileName, "s.sys");
}
