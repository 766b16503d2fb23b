#pragma once
// The scan through the real home page, hosted in a window as the main
// window hosts it: how long it takes and whether the window kept painting
// and answering meanwhile.
#include <cstddef>
#include <string>

struct TPageScanFigures {
  double Seconds = 0;        // from the click to the end of the scan
  size_t Rows = 0;           // file rows listed
  double LongestPaintGap = 0;  // seconds between two paints of the top area
  size_t Paints = 0;
  double PaintSeconds = 0;     // spent painting the top area
  double LongestPaint = 0;
  double LongestAnswer = 0;  // seconds the window took to answer a message
  bool Ran = false;
};

// Runs one home-page scan against the library of appFolder (which gets the
// page's configuration and English texts).
TPageScanFigures MeasurePageScan(const std::string& appFolder);
