// The search page's address and its choice between browser and plain panel.
#include <gtest/gtest.h>

#include "SearchAddress.h"
#include "SearchStatus.h"

namespace {

const std::string kHome = "http://127.0.0.1:8080/find/";

TEST(SearchAddress, QueriesArePercentEncodedUtf8) {
  struct Case {
    const char* text;
    const char* url;
  } const cases[] = {
      {"kernel32.dll", "http://127.0.0.1:8080/find/?q=kernel32.dll"},
      {"  d3dx9_43.dll \t", "http://127.0.0.1:8080/find/?q=d3dx9_43.dll"},
      {"msvcr 100~1", "http://127.0.0.1:8080/find/?q=msvcr%20100~1"},
      // What would end the query or start another field stays inside it.
      {"a&os=x#b+c/%?", "http://127.0.0.1:8080/find/?q=a%26os%3Dx%23b%2Bc%2F%25%3F"},
      {"Grüße.dll", "http://127.0.0.1:8080/find/?q=Gr%C3%BC%C3%9Fe.dll"},
      {"ファイル", "http://127.0.0.1:8080/find/?q=%E3%83%95%E3%82%A1%E3%82%A4%E3%83%AB"},
      {"   ", "http://127.0.0.1:8080/find/"},
  };
  for (const Case& c : cases) EXPECT_EQ(SearchQueryUrl(kHome, c.text), c.url) << c.text;
}

TEST(SearchStatus, TheBrowserIsShownOnlyWhenItCanShowTheSite) {
  struct Case {
    TSearchRoadInput in;
    TSearchView view;
  } const cases[] = {
      {{false, false, false, 0, 10000}, svFallback},     // no browser control
      {{true, false, false, 0, 10000}, svFallback},      // it refused the address
      {{true, true, false, 9999, 10000}, svLoading},
      {{true, true, false, 10000, 10000}, svFallback},   // no page in time
      {{true, true, true, 20000, 10000}, svBrowser},     // a page, however late
  };
  for (const Case& c : cases) EXPECT_EQ(SearchViewOf(c.in), c.view);

  const TSearchControlVisibility fallback = SearchControlVisibility(svFallback);
  EXPECT_TRUE(fallback.Fallback);
  EXPECT_FALSE(fallback.Browser || fallback.NavButtons);
  for (TSearchView view : {svLoading, svBrowser}) {
    const TSearchControlVisibility v = SearchControlVisibility(view);
    EXPECT_TRUE(v.Browser && v.NavButtons);
    EXPECT_FALSE(v.Fallback);
  }
}

}  // namespace
