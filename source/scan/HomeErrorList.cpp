/*
 * Reads and updates the home page's error tree through a bare TVirtualTreeModel. Most functions
 * walk it in list order with GetFirst/GetNext; the report walks it group by group with
 * GetFirstChild/GetNextSibling. IsFileRow decides what counts as a file row, so saving, the
 * repair, the status change and the count all agree on which rows those are.
 */
#include "HomeErrorList.h"

namespace {

// A file row has data, is not a group row and sits below the top level, so a non-group row at
// level 0 is not counted.
bool IsFileRow(const TVirtualTreeModel& model, PVirtualNode row) {
  const TDllErrorInfo* info = RowInfo(model, row);
  return info && !info->IsFather && model.GetNodeLevel(row) > 0;
}

}  // namespace

std::vector<TDllErrorInfo> ErrorListRows(const TVirtualTreeModel& model) {
  std::vector<TDllErrorInfo> rows;
  // GetNext goes depth-first, so each group row comes just before its own file rows. Rows without
  // data are skipped.
  for (PVirtualNode n = model.GetFirst(); n; n = model.GetNext(n))
    if (const TDllErrorInfo* info = RowInfo(model, n)) rows.push_back(*info);
  return rows;
}

std::vector<TReportGroup> ErrorListReportGroups(const TVirtualTreeModel& model) {
  std::vector<TReportGroup> groups;
  // Only top-level group rows start a report group, and only their direct children are collected.
  for (PVirtualNode g = model.GetFirstChild(nullptr); g; g = model.GetNextSibling(g)) {
    const TDllErrorInfo* info = RowInfo(model, g);
    if (!info || !info->IsFather) continue;
    TReportGroup group;
    group.Kind = info->FileType;
    for (PVirtualNode f = model.GetFirstChild(g); f; f = model.GetNextSibling(f))
      if (const TDllErrorInfo* file = RowInfo(model, f)) group.Files.push_back(*file);
    groups.push_back(std::move(group));
  }
  return groups;
}

PVirtualNode FirstPendingFileRow(const TVirtualTreeModel& model) {
  for (PVirtualNode n = model.GetFirst(); n; n = model.GetNext(n))
    if (IsFileRow(model, n) && RowInfo(model, n)->DownLoadInfo.Status != dlsFailer) return n;
  return nullptr;
}

void SetFileRowsStatus(TVirtualTreeModel& model, TDlStatus status) {
  for (PVirtualNode n = model.GetFirst(); n; n = model.GetNext(n))
    if (IsFileRow(model, n)) model.GetNodeData<TDllErrorInfo>(n)->DownLoadInfo.Status = status;
}

int FileRowCount(const TVirtualTreeModel& model) {
  int count = 0;
  for (PVirtualNode n = model.GetFirst(); n; n = model.GetNext(n))
    if (IsFileRow(model, n)) ++count;
  return count;
}
