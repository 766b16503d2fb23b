#pragma once
// The home page's geometry, colours and timings, shared by the files its
// class is written in (HomeFrm, HomeScan, HomeRepair, HomePaint).
#include <windows.h>

#include <cstdint>

#include "ControlTypes.h"

namespace HomeLayout {

// Top area geometry: the progress bar runs from x 45, y 141 to y 163 and is
// 287/713 of the area wide.
inline constexpr int kTopHeight = 210;
inline constexpr int kLabelsLeft = 45;
inline constexpr int kBarLeft = 45;
inline constexpr int kPathTop = 110;
inline constexpr int kBarTop = 141;
inline constexpr int kBarHeight = 22;
inline constexpr int kButtonTop = 137;
inline constexpr int kGaugeSize = 200;
inline constexpr int kReportTop = 184;
inline constexpr uint32_t kRepaintEveryMs = 30;
// While a scan fills the list: its rows and scroll bar cost more to paint
// than the rest of the page, and a few refreshes a second read the same.
inline constexpr uint32_t kListRefreshEveryMs = 250;
inline constexpr DWORD kPercentStepMs = 10;

inline constexpr float kButtonFontSize = 10;

inline constexpr TColor kGroupRowColor = RgbColor(246, 246, 251);
inline constexpr TColor kValueColor = 0x23406B;

}  // namespace HomeLayout
