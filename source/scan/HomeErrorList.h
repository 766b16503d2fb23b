#pragma once
// The home page's error list as rows of a tree: one group row per file kind
// (IsFather, in the order the kinds were first met) holding the file rows of
// that kind, every row carrying a TDllErrorInfo. The changes take the tree
// they work on as a template argument, so they run the same on the page's
// tree-grid and on a bare TVirtualTreeModel (which has the same operations).
// Portable.
#include <array>
#include <type_traits>
#include <vector>

#include "ScanReport.h"
#include "SystemTypes.h"
#include "VirtualTreeModel.h"

// The group row the page keeps for each kind, or null.
class THomeGroups {
 public:
  PVirtualNode Get(TFileType kind) const { return kind < FRows.size() ? FRows[kind] : nullptr; }
  void Set(TFileType kind, PVirtualNode row) {
    if (kind < FRows.size()) FRows[kind] = row;
  }
  void Clear() { FRows.fill(nullptr); }
  // Forgets a group row that is about to go.
  void Forget(PVirtualNode row) {
    for (PVirtualNode& r : FRows)
      if (r == row) r = nullptr;
  }

 private:
  std::array<PVirtualNode, ftOnlySearchFile + 1> FRows{};
};

// The rows of a tree-grid, or the model itself.
template <class TTree>
const TVirtualTreeModel& ModelOf(const TTree& tree) {
  if constexpr (std::is_same_v<TTree, TVirtualTreeModel>)
    return tree;
  else
    return tree.Model();
}

inline const TDllErrorInfo* RowInfo(const TVirtualTreeModel& model, PVirtualNode row) {
  return model.GetNodeData<TDllErrorInfo>(row);
}

// A new row, checked; a group row also expanded.
template <class TTree>
PVirtualNode AddCheckedRow(TTree& tree, PVirtualNode parent, TDllErrorInfo info) {
  const bool group = info.IsFather;
  PVirtualNode row = tree.AddChild(parent, std::move(info));
  tree.SetCheckType(row, true);
  tree.SetCheckState(row, csCheckedNormal);
  if (group) tree.SetExpanded(row, true);
  return row;
}

// The group row of a kind, made at the end of the list when the page has none.
template <class TTree>
PVirtualNode GetGroupRow(TTree& tree, THomeGroups& groups, TFileType kind) {
  if (PVirtualNode row = groups.Get(kind)) return row;
  TDllErrorInfo group;
  group.IsFather = true;
  group.FileType = kind;
  PVirtualNode row = AddCheckedRow(tree, nullptr, std::move(group));
  groups.Set(kind, row);
  return row;
}

// A found file: a checked row under the group of its kind, which is expanded.
template <class TTree>
PVirtualNode AddErrorRow(TTree& tree, THomeGroups& groups, TDllErrorInfo file) {
  file.IsFather = false;
  file.DownLoadInfo = {};
  PVirtualNode group = GetGroupRow(tree, groups, file.FileType);
  PVirtualNode row = AddCheckedRow(tree, group, std::move(file));
  tree.SetExpanded(group, true);
  return row;
}

// Rows read from "Home.dat", after the list was emptied: file rows go under
// the group row before them, and each kind's group becomes the last group
// row of that kind.
template <class TTree>
void LoadErrorRows(TTree& tree, THomeGroups& groups, const std::vector<TDllErrorInfo>& rows) {
  groups.Clear();
  PVirtualNode group = nullptr;
  for (const TDllErrorInfo& info : rows) {
    if (info.IsFather) {
      group = AddCheckedRow(tree, nullptr, info);
      groups.Set(info.FileType, group);
    } else if (group) {
      AddCheckedRow(tree, group, info);
    }
  }
}

// Takes a repaired file row out, and its group with it when that is left
// empty. Returns the row's kind.
template <class TTree>
TFileType RemoveRepairedRow(TTree& tree, THomeGroups& groups, PVirtualNode row) {
  const TDllErrorInfo* info = RowInfo(ModelOf(tree), row);
  const TFileType kind = info ? info->FileType : ftNone;
  PVirtualNode group = row->Parent();
  const bool groupGoes = group && ModelOf(tree).GetNodeLevel(row) > 0 && group->ChildCount() == 1;
  if (groupGoes) groups.Forget(group);
  tree.DeleteNode(row, true);
  return kind;
}

// Every row in list order, as "Home.dat" keeps them.
std::vector<TDllErrorInfo> ErrorListRows(const TVirtualTreeModel& model);
// The file rows under each group row, for the report.
std::vector<TReportGroup> ErrorListReportGroups(const TVirtualTreeModel& model);
// The first file row in list order that has not failed; null when none.
PVirtualNode FirstPendingFileRow(const TVirtualTreeModel& model);
// Sets the repair state of every file row.
void SetFileRowsStatus(TVirtualTreeModel& model, TDlStatus status);
int FileRowCount(const TVirtualTreeModel& model);
