#pragma once
// The rules of the game file page without its window: the queue that lets at
// most five downloads run or wait at once, what a row's status column shows,
// and the per-language header picture and link area.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "UpdateTask.h"

// Downloads of the page that run (or wait for their connection) at once;
// further requests wait in click order.
class TGameDownloadQueue {
 public:
  static constexpr int kMaxRunning = 5;

  // A click on a row's download button: true when the download is to start
  // now, false when it joined the queue. A row already holding a place or
  // queued is not taken twice (false).
  bool Request(int64_t id);
  // A task's report: when it gave up its place (pause, stop, complete,
  // failure), the queued download that is to start now, if any.
  std::optional<int64_t> Report(int64_t id, TDownLoadStatus code);

  // Running plus queued.
  int Count() const { return static_cast<int>(FRunning.size() + FWaiting.size()); }
  bool Queued(int64_t id) const;
  bool Running(int64_t id) const { return FRunning.count(id) != 0; }

 private:
  std::set<int64_t> FRunning;
  std::deque<int64_t> FWaiting;
};

// True for the report codes by which a task gives up its place.
bool ReleasesPlace(TDownLoadStatus code);
// True for the report codes the status table of the lists knows.
bool ChangesListStatus(TDownLoadStatus code);

// What the status column of a row shows.
enum class TGameCell { gcDownloadButton, gcProgress, gcComplete, gcOpenButton, gcNothing };
TGameCell GameCellOf(TSoftUpdateStatus status);
// The stop button is drawn beside the bar of these.
bool ShowsStopButton(TSoftUpdateStatus status);
// The text right of the percentage under the bar: the speed per second while
// downloading, "0.0%" when paused, the percentage again while waiting.
std::string GameSecondText(const TSoftUpdateDetailInfo& row);
// Width of the progress fill (109 pixels at 100 %), rounded.
int GameFillWidth(int32_t percent);

// The header picture and the place of the link text inside it, by the
// current language code ("fre", "jpn", "tpe" have their own pictures).
std::string GameHeaderImageName(const std::string& languageCode);
RECT GameHowToRegisterRect(const std::string& languageCode);
