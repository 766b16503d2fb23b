// The pure pieces of request handling: percent-decoding and path names,
// query parameters, byte ranges and fault selections.
#include <gtest/gtest.h>

#include "FaultPlan.h"
#include "RangeHeader.h"
#include "UrlText.h"

using namespace korvane;

TEST(UrlText, DecodesOnceAndRefusesUnsafeNames) {
  // '+' stays '+' in a path. The literal is split after \x9C because a hex escape would otherwise
  // swallow the "be" that follows.
  EXPECT_EQ(PercentDecode("/a%20b+c/%C3%9Cber.dll"), "/a b+c/\xC3\x9C" "ber.dll");
  EXPECT_EQ(PercentDecode("%252e"), "%2e");  // decoded once only
  // A lone '%', a half escape, non-hex digits and an escape decoding to NUL all make decoding
  // fail.
  EXPECT_FALSE(PercentDecode("%"));
  EXPECT_FALSE(PercentDecode("%4"));
  EXPECT_FALSE(PercentDecode("%zz"));
  EXPECT_FALSE(PercentDecode("a%00b"));
  EXPECT_EQ(DecodeRequestPath("/%FCber.dll"), "/\xC3\xBC" "ber.dll");  // not UTF-8: read as Latin-1
  EXPECT_EQ(DecodeRequestPath("/%C3%BCber.dll"), "/\xC3\xBC" "ber.dll");

  // Empty names from doubled or trailing slashes are dropped.
  EXPECT_EQ(SplitPathNames("//System32///x.dll/"), (std::vector<std::string>{"System32", "x.dll"}));
  EXPECT_EQ(SplitPathNames("/"), std::vector<std::string>{});
  const std::string longName = "/" + std::string(300, 'n');
  // Refused: "." or "..", ".." between backslashes, a control byte, and a single 300-character
  // name.
  for (const std::string& bad : {std::string("/../x"), std::string("/a/./b"), std::string("/a/.."),
                                 std::string("/a\\..\\b"), std::string("/a\x01"), longName})
    EXPECT_FALSE(SplitPathNames(bad)) << bad;
  EXPECT_TRUE(SplitPathNames("/..a/b..")) << "dots inside a name are ordinary";
}

TEST(UrlText, QueryParamsIgnoreKeyCaseAndKeepOddEscapes) {
  // Keys match in any case, an invalid escape is kept as written, and a key without '=' still
  // counts as present.
  const QueryParams q = QueryParams::Parse("SystemVersion=Windows7&szFilePath=System32\\&x=a+b%20c&bad=%zz&flag");
  EXPECT_EQ(q.Get("systemversion"), "Windows7");
  EXPECT_EQ(q.Get("SZFILEPATH"), "System32\\");
  // In a query '+' becomes a blank, unlike in the path above.
  EXPECT_EQ(q.Get("x"), "a b c");
  EXPECT_EQ(q.Get("bad"), "%zz");
  EXPECT_TRUE(q.Has("flag"));
  EXPECT_FALSE(q.Has("missing"));
  // true keeps '/' unencoded; ü is encoded from its UTF-8 bytes C3 BC.
  EXPECT_EQ(PercentEncode("a b/ü", true), "a%20b/%C3%BC");
}

TEST(RangeHeader, ResolvesAgainstTheSize) {
  struct Case {
    const char* header;
    uint64_t size;
    RangeKind kind;
    uint64_t first, length;
  } cases[] = {
      {"bytes=0-0", 100, RangeKind::Partial, 0, 1},
      {"bytes=10-19", 100, RangeKind::Partial, 10, 10},
      {"bytes=90-", 100, RangeKind::Partial, 90, 10},
      {"bytes=0-100", 100, RangeKind::Partial, 0, 100},  // the program's "0-<size>"
      {"bytes=50-5000", 100, RangeKind::Partial, 50, 50},
      {"bytes=-30", 100, RangeKind::Partial, 70, 30},
      {"bytes=-300", 100, RangeKind::Partial, 0, 100},
      {"BYTES = 5-6", 100, RangeKind::Partial, 5, 2},
      {"bytes=100-", 100, RangeKind::Unsatisfiable, 0, 0},
      {"bytes=0-0", 0, RangeKind::Unsatisfiable, 0, 0},
      {"bytes=-0", 100, RangeKind::Unsatisfiable, 0, 0},
      {"bytes=5-1", 100, RangeKind::Whole, 0, 0},
      {"bytes=1-2,5-6", 100, RangeKind::Whole, 0, 0},
      {"items=1-2", 100, RangeKind::Whole, 0, 0},
      {"bytes=x-2", 100, RangeKind::Whole, 0, 0},
      {"bytes=99999999999999999999-", 100, RangeKind::Whole, 0, 0},
  };
  // Partial yields first and length: "bytes=-30" of 100 is the last 30 bytes from 70, and an end
  // past the size is clipped, so 50-5000 gives 50 bytes. A start at or past the size, an empty
  // file or "-0" is Unsatisfiable; reversed, multiple, foreign-unit, non-numeric or overflowing
  // ranges give Whole.
  for (const Case& c : cases) {
    const RangeDecision d = ResolveRange(c.header, c.size);
    EXPECT_EQ(d.kind, c.kind) << c.header << " of " << c.size;
    if (c.kind == RangeKind::Partial) {
      EXPECT_EQ(d.first, c.first) << c.header;
      EXPECT_EQ(d.length, c.length) << c.header;
    }
  }
}

TEST(FaultPlan, ParsesTheSelectionAndTakesItOffTheTarget) {
  // The spec is a comma-separated list of name=value pairs and bare flags; plan is dereferenced
  // directly because this spec must parse.
  const FaultPlan p = *ParseFaultPlan("close=10,stall=5,stallms=200,length=9,status=503,norange,nolength,times=2").plan;
  EXPECT_EQ(p.closeAfter, 10u);
  EXPECT_EQ(p.stallAfter, 5u);
  EXPECT_EQ(p.stallMs, 200u);
  EXPECT_EQ(p.declaredLength, 9u);
  EXPECT_EQ(p.status, 503);
  EXPECT_TRUE(p.ignoreRange && p.noLength);
  EXPECT_EQ(p.times, 2u);
  // Refused: a missing or non-numeric value, a status outside the error range, a stall too long, a
  // value on a flag, an unknown name.
  for (const char* bad : {"close", "close=x", "status=200", "status=600", "stallms=999999", "norange=1", "teleport"})
    EXPECT_FALSE(ParseFaultPlan(bad).plan) << bad;

  struct Case {
    const char* target;
    bool present;
    const char* spec;
    const char* clean;
  } cases[] = {
      {"/_fault/close=5/Xml/a.DAT", true, "close=5", "/Xml/a.DAT"},
      {"/_fault/status=500", true, "status=500", "/"},
      {"/app/v.aspx?_fault=close%3D2&x=1", true, "close=2", "/app/v.aspx?x=1"},
      {"/a?x=1&_fault=norange", true, "norange", "/a?x=1"},
      {"/a/_fault/x?y=_fault", false, "", "/a/_fault/x?y=_fault"},
  };
  // A leading /_fault/<spec> segment is taken off the path, leaving "/" when nothing follows; a
  // _fault query parameter is decoded (close%3D2 becomes close=2) and removed with its '&'; _fault
  // anywhere else is ordinary text.
  for (const Case& c : cases) {
    const FaultSelection s = ExtractFaultSelection(c.target);
    EXPECT_EQ(s.present, c.present) << c.target;
    EXPECT_EQ(s.spec, c.spec) << c.target;
    EXPECT_EQ(s.cleanTarget, c.clean) << c.target;
  }
  // Counts per method and target: "GET /x" is taken twice and refused the third time, while "HEAD
  // /x" has its own count.
  FaultCounter counter;
  EXPECT_TRUE(counter.Take("GET /x", 2));
  EXPECT_TRUE(counter.Take("GET /x", 2));
  EXPECT_FALSE(counter.Take("GET /x", 2));
  EXPECT_TRUE(counter.Take("HEAD /x", 2));
}
