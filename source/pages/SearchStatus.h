#pragma once
// The search page's rules without its window: whether the embedded browser
// shows the site or the plain search panel takes its place, and which
// controls each view shows. Portable.
#include <cstdint>

enum TSearchView : uint8_t {
  svLoading,   // the browser is on its way to the site
  svBrowser,   // the browser showed a page
  svFallback,  // no browser engine: the plain search panel
};

struct TSearchRoadInput {
  bool BrowserCreated = false;    // the browser control exists in the page
  bool NavigateAccepted = false;  // it took the address
  bool DocumentComplete = false;  // it finished loading a page since then
  uint32_t ElapsedMs = 0;         // since the address was handed over
  uint32_t TimeoutMs = 0;         // how long the browser may take
};

// A browser that cannot be made, refuses the address or finishes nothing in
// time falls back; one that finished a page is shown.
TSearchView SearchViewOf(const TSearchRoadInput& in);

struct TSearchControlVisibility {
  bool Browser = false;
  bool NavButtons = false;  // Back, Forward, Home
  bool Fallback = false;    // the plain panel with its search box
};

TSearchControlVisibility SearchControlVisibility(TSearchView view);
