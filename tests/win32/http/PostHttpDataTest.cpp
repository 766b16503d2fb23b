// The form post against korvane-server's usage-report page.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "HttpFixture.h"
#include "PostHttpData.h"

namespace {

// The report page with its query string. Both the direct URL and the redirect fault URL wrap it.
const char kReportPage[] = "App/GetUserInfo.aspx?platform=test&version=6.0.0.1&other=";

}  // namespace

using PostForm = HttpTest;

TEST_F(PostForm, AcceptedPostAnswersTheServerText) {
  // Each post runs once straight to the page and once through a redirect, so following the
  // redirect must still yield the page's answer.
  for (const std::string& url : {Server().Url(kReportPage), Server().FaultUrl("redirect", kReportPage)}) {
    SCOPED_TRACE(url);
    // The answer starts as "stale" so that a call leaving it untouched cannot pass for one that
    // wrote "OK".
    std::string answer = "stale";
    PostHttpData(url, "a=1&b=x=y&c", answer);
    EXPECT_EQ(answer, "OK");
    answer = "stale";
    PostHttpDataSafe(url, "1=1", answer);
    EXPECT_EQ(answer, "OK");
    answer = "stale";
    PostHttpData(url, "c", answer);
    EXPECT_EQ(answer, "OK") << "a text without fields posts an empty form";
  }
}

TEST_F(PostForm, FailuresThrowOrLeaveTheAnswerEmpty) {
  const std::string cases[] = {
      Server().FaultUrl("status=500", kReportPage),
      Server().Url("App/NoSuchPage.aspx"),
      Server().FaultUrl("loop", kReportPage),
      "http://127.0.0.1:1/App/GetUserInfo.aspx",
  };
  // Covers a server error, a missing page, an endless redirect and a closed port. In each case
  // PostHttpData must throw, and PostHttpDataSafe must instead set the answer to empty.
  for (const std::string& url : cases) {
    SCOPED_TRACE(url);
    std::string answer = "stale";
    EXPECT_THROW(PostHttpData(url, "1=1", answer), std::runtime_error);
    answer = "stale";
    PostHttpDataSafe(url, "1=1", answer);
    EXPECT_EQ(answer, "");
  }
}
