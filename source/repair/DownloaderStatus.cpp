/*
 * Holds the repair window's rules that need no window: which button is enabled, which icon and
 * progress text a status shows, when the run counts as done, and where the buttons, list and
 * columns go.
 */
#include "DownloaderStatus.h"

#include <algorithm>

TDownloaderButtons DownloaderButtons(TTaskStatus status) {
  TDownloaderButtons b;
  // Cancel only while dltsUpdating and Return in every other state, so exactly one is enabled.
  b.CancelEnabled = status == dltsUpdating;
  b.ReturnEnabled = !b.CancelEnabled;
  return b;
}

TStatusIcon StatusIconOf(TSoftUpdateStatus status) {
  // Pause and stop show the error icon; setup failure shows none.
  switch (status) {
    case susNone:
    case susWaitforConnection: return TStatusIcon::Waiting;
    case susDownLoading:
    case susDownLoadComplete:
    case susSetuping: return TStatusIcon::Downloading;
    case susPause:
    case susStop: return TStatusIcon::Error;
    case susSetupComplete: return TStatusIcon::Downloaded;
    case susSetupFailure: return TStatusIcon::None;
  }
  // A value outside the enum gets no icon.
  return TStatusIcon::None;
}

TProgressCell ProgressCellOf(TSoftUpdateStatus status, int32_t process, const std::string& percentage,
                             const std::string& speedText, const TDownloaderLanguageRec& texts) {
  TProgressCell cell;
  switch (status) {
    case susNone: cell.Text = texts.varNone; break;
    case susWaitforConnection: cell.Text = texts.varWaitforConnect; break;
    case susStop: cell.Text = texts.varPause; break;
    case susSetuping: cell.Text = texts.varSetuping; break;
    case susSetupFailure: cell.Text = texts.varSetupFailure; break;
    case susSetupComplete: cell.Text = texts.varSetupCompleted; break;
    case susDownLoadComplete:
      cell.Bar = true;
      cell.Percent = 100;
      cell.Text = "100.0%";
      break;
    case susDownLoading:
    case susPause:
      cell.Bar = true;
      // Clamped so the bar never overflows: 130 draws as 100, a negative value as 0.
      cell.Percent = std::clamp<int32_t>(process, 0, 100);
      cell.Text = percentage;
      // Downloading shows speed per second at the right; a paused file shows the paused text.
      cell.RightText = status == susDownLoading ? speedText + "/s" : texts.varDownloadPause;
      break;
  }
  return cell;
}

bool EveryFilePlaced(const std::vector<TSoftUpdateStatus>& rows) {
  // An empty list counts as all placed.
  return std::all_of(rows.begin(), rows.end(), [](TSoftUpdateStatus s) { return s == susSetupComplete; });
}

TDownloaderLayout DownloaderLayout(int clientWidth, int clientHeight, int buttonWidth, int buttonHeight,
                                   int statusTitleWidth) {
  TDownloaderLayout l;
  l.StatusColumnWidth = std::max(kStatusColumnWidth, statusTitleWidth);
  // Example: client 600x400 with 80x30 buttons puts Cancel at 515,360, Return at 419,360 and the
  // list frame at 5,5 sized 585x350.
  l.Cancel = {clientWidth - 5 - buttonWidth, clientHeight - 10 - buttonHeight, buttonWidth, buttonHeight};
  l.Return = {l.Cancel.Left - 16 - buttonWidth, l.Cancel.Top, buttonWidth, buttonHeight};
  l.ListFrame = {5, 5, std::max(0, clientWidth - 10 - 5), std::max(0, l.Cancel.Top - 5 - 5)};
  // Status, the progress minimum and 30 px come off first; with 60 and 200 from 585 that leaves
  // 295, split into 177 for the file and 118 for the version.
  const int rest = std::max(0, l.ListFrame.Width - l.StatusColumnWidth - kProgressColumnMinWidth - 30);
  l.FileColumnWidth = rest * 60 / 100;
  l.VersionColumnWidth = rest - l.FileColumnWidth;
  return l;
}
