#pragma once
// The scanner page's rules without its window: its run states, which of its
// notebook pages follows what, the kind check boxes, and which request of
// the summary page it carries out. Portable.
#include <array>
#include <cstdint>
#include <string>

#include "SystemTypes.h"

enum TRunStatus : uint8_t { ssNone, ssInit, ssScaning, ssStop, ssComplete };

// The notebook pages: "init", "Scaning", "NoResult", "HaveProblem".
enum TScanerPage : uint8_t { spInit, spScaning, spNoResult, spHaveProblem };

const char* ScanerPageName(TScanerPage page);

// The page a finished (or stopped) walk leaves the user on.
TScanerPage PageAfterScan(int findings);

// The five kind boxes in their order: ftDll, ftDrv, ftFon, ftExe, ftSys.
inline constexpr std::array<TFileType, 5> kScanerKinds{ftDll, ftDrv, ftFon, ftExe, ftSys};
using TKindChecks = std::array<bool, 5>;

TFileTypes KindsOfChecks(const TKindChecks& checks);
// "Select all" follows the kind boxes: on only when all five are.
bool SelectAllOf(const TKindChecks& checks);

// A finding's "More Information" link answers only once the walk is over.
bool MoreInfoActive(TRunStatus status);

// The summary page's requests, looked at in this order when the page shows.
enum TScanerRequest : uint8_t { srScan = 0, srShowDetails = 1, srFixAll = 2, srNone = 0xFF };
TScanerRequest PendingRequest(bool autoScan, bool showDetails, bool fixAll);

// A count text: every "%d" of the format becomes the number.
std::string FormatCountText(const std::string& format, int count);
// Elapsed milliseconds as "hh:mm:ss" (hours go past 24).
std::string ElapsedText(uint64_t milliseconds);
