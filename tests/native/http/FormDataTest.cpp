// The form post's fields and its multipart body, read back by the HTTP
// library the server uses.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "FormData.h"

TEST(FormData, FieldsFromParameterText) {
  struct Case {
    const char* params;
    std::vector<TFormField> fields;
  };
  const Case cases[] = {
      {"a=1&b=x=y&c", {{"a", "1"}, {"b", "x=y"}}},
      {"1=1", {{"1", "1"}}},
      {"", {}},
      {"a=&&b", {{"a", ""}}},
      {"=v&k= spaced value ", {{"", "v"}, {"k", " spaced value "}}},
      {"p=%41+b", {{"p", "%41+b"}}},
  };
  // Pairs are split on &, each at its first =, and a piece with no = is dropped; nothing is
  // decoded, so spaces, %41 and + stay as given.
  for (const Case& c : cases) EXPECT_EQ(FormFieldsFromParams(c.params), c.fields) << c.params;
}

namespace {

// Posts the body to an in-process server of the library and returns the
// fields its multipart parser found.
std::multimap<std::string, std::string> ParsedByServer(const TFormBody& form) {
  httplib::Server server;
  std::multimap<std::string, std::string> seen;
  // The library puts each multipart field into request.files under its name.
  server.Post("/form", [&](const httplib::Request& request, httplib::Response& response) {
    for (const auto& [name, item] : request.files) seen.emplace(name, item.content);
    response.set_content("OK", "text/plain");
  });
  // Binds the loopback address on a free port that the system picks.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  httplib::Client client("127.0.0.1", port);
  auto answer = client.Post("/form", form.Body, form.ContentType);
  // Stopping before the join lets listen_after_bind return on the other thread.
  server.stop();
  thread.join();
  EXPECT_TRUE(answer && answer->status == 200);
  return seen;
}

}  // namespace

TEST(FormData, MultipartBodyCarriesEveryFieldIntact) {
  const std::vector<TFormField> fields = {
      {"a", "1"},
      {"b", "x=y"},
      {"text", "two\r\nlines -- and a \"quote\""},
      {"utf8", "\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD"},
      {"empty", ""},
      {"q\"name", "v"},
  };
  const auto seen = ParsedByServer(BuildFormBody(fields, 42));
  const std::multimap<std::string, std::string> expected = {
      {"a", "1"}, {"b", "x=y"}, {"text", "two\r\nlines -- and a \"quote\""},
      {"utf8", "\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD"}, {"empty", ""},
      {"q%22name", "v"},  // a quote cannot stand in the quoted name
  };
  // Each value, line breaks and UTF-8 included, comes back byte for byte; only the quote in a name
  // is percent-encoded.
  EXPECT_EQ(seen, expected);
}

TEST(FormData, BoundaryNeverOccursInAField) {
  const TFormBody first = BuildFormBody({{"a", "1"}}, 7);
  // The boundary the builder chose for these arguments.
  const std::string boundary = first.ContentType.substr(first.ContentType.find("boundary=") + 9);
  // Field values holding that boundary both as a delimiter line and as a closing one.
  const std::vector<TFormField> hostile = {{"a", "--" + boundary + "\r\n"}, {"b", boundary + "--"}};
  const TFormBody form = BuildFormBody(hostile, 7);
  // With the same second argument, the builder picks another boundary once a field holds the first
  // one.
  EXPECT_EQ(form.ContentType.find(boundary), std::string::npos);
  const auto seen = ParsedByServer(form);
  EXPECT_EQ(seen, (std::multimap<std::string, std::string>{{"a", hostile[0].Value}, {"b", hostile[1].Value}}));
}

TEST(FormData, NoFieldsGiveAnEmptyForm) {
  const TFormBody form = BuildFormBody({}, 1);
  // No fields give no body at all, not even a closing boundary.
  EXPECT_EQ(form.Body, "");
  EXPECT_TRUE(ParsedByServer(form).empty());
}
