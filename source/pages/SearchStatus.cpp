/*
 * Maps the browser's progress to a view, and a view to the controls it shows.
 */
#include "SearchStatus.h"

TSearchView SearchViewOf(const TSearchRoadInput& in) {
  if (!in.BrowserCreated || !in.NavigateAccepted) return svFallback;
  if (in.DocumentComplete) return svBrowser;
  // Equal times already fall back: 10000 ms elapsed of 10000 ms gives svFallback.
  return in.ElapsedMs >= in.TimeoutMs ? svFallback : svLoading;
}

TSearchControlVisibility SearchControlVisibility(TSearchView view) {
  TSearchControlVisibility v;
  v.Fallback = view == svFallback;
  v.Browser = !v.Fallback;
  v.NavButtons = !v.Fallback;
  return v;
}
