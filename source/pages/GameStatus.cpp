/*
 * Window-free helpers behind the game page. TGameDownloadQueue tracks which row IDs hold one of
 * five places and which wait in first-in, first-out order. The free functions map report and list
 * status codes to what a row's status cell draws and to per-language header resources. Request and
 * Report must be called with the same IDs. Report moves the oldest waiting ID into the running set
 * itself, so the caller only starts the task it returns.
 */
#include "GameStatus.h"

#include <algorithm>
#include <cmath>

#include "CommFuncLibs.h"

bool TGameDownloadQueue::Queued(int64_t id) const {
  return std::find(FWaiting.begin(), FWaiting.end(), id) != FWaiting.end();
}

bool TGameDownloadQueue::Request(int64_t id) {
  // Repeated clicks are refused here, so an ID is never held in both containers at once.
  if (Running(id) || Queued(id)) return false;
  // Count includes waiting IDs, so a new request starts only while running plus waiting is under
  // five.
  if (Count() < kMaxRunning) {
    FRunning.insert(id);
    return true;
  }
  FWaiting.push_back(id);
  return false;
}

std::optional<int64_t> TGameDownloadQueue::Report(int64_t id, TDownLoadStatus code) {
  // Only a download that holds a place can give one up: a second end report
  // of the same run frees nothing more.
  if (!ReleasesPlace(code) || FRunning.erase(id) == 0) return std::nullopt;
  // The freed place goes straight to the oldest waiting ID. It is recorded as running before it is
  // returned, so no other request can take that place in between.
  if (FWaiting.empty()) return std::nullopt;
  const int64_t next = FWaiting.front();
  FWaiting.pop_front();
  FRunning.insert(next);
  return next;
}

bool ReleasesPlace(TDownLoadStatus code) {
  return code == dsPause || code == dsStop || code == dsDownLoadComplete || code == dsFailer;
}

bool ChangesListStatus(TDownLoadStatus code) {
  switch (code) {
    case dsNone:
    case dsWaitforConnection:
    case dsDownProcUpdate:
    case dsPause:
    case dsStop:
    case dsFailer:
    case dsDownLoadComplete:
    case dsSetuping:
    case dsSetupFailure:
    case dsSetupComplete:
      return true;
    default:
      return false;
  }
}

TGameCell GameCellOf(TSoftUpdateStatus status) {
  switch (status) {
    case susNone:
    case susStop:
      return TGameCell::gcDownloadButton;
    case susWaitforConnection:
    case susDownLoading:
    case susPause:
      return TGameCell::gcProgress;
    case susDownLoadComplete:
      return TGameCell::gcComplete;
    case susSetuping:
    case susSetupComplete:
      return TGameCell::gcOpenButton;
    default:
      return TGameCell::gcNothing;
  }
}

bool ShowsStopButton(TSoftUpdateStatus status) { return status == susDownLoading || status == susPause; }

std::string GameSecondText(const TSoftUpdateDetailInfo& row) {
  switch (row.UpdateStatus) {
    case susDownLoading:
      return FormatFileSizeFloat(row.Speed) + "/s";
    case susPause:
      return "0.0%";
    case susWaitforConnection:
      return row.Percentage;
    default:
      return "";
  }
}

int GameFillWidth(int32_t percent) {
  const int32_t p = std::clamp<int32_t>(percent, 0, 100);
  // Example: 50 % gives lround(54.5) = 55 pixels, since halves round away from zero. Values
  // outside 0..100 are clamped first, so the fill never exceeds 109 or drops below 0.
  return static_cast<int>(std::lround(109.0 * p / 100.0));
}

std::string GameHeaderImageName(const std::string& languageCode) {
  // Any other language code falls back to the default picture. GameHowToRegisterRect tests the
  // same three codes, so the picture and its link area stay paired.
  if (languageCode == "fre") return "GameDll_Header_FRE";
  if (languageCode == "jpn") return "GameDll_Header_JPN";
  if (languageCode == "tpe") return "GameDll_Header_TPE";
  return "GameDll_Header";
}

RECT GameHowToRegisterRect(const std::string& languageCode) {
  if (languageCode == "fre") return {469, 64, 704, 77};
  if (languageCode == "jpn") return {420, 64, 640, 77};
  if (languageCode == "tpe") return {534, 47, 625, 58};
  return {213, 64, 387, 77};
}
