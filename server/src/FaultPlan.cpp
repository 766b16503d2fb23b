/*
 * Turns the fault selection of a request target into a FaultPlan, and counts repeated requests for
 * times=K. ExtractFaultSelection takes the "/_fault/" path part and any "_fault=" query parameters
 * off the target, joining their specs with commas. ParseFaultPlan then reads that joined spec item
 * by item and stops at the first item it cannot accept. FaultCounter keeps a count per key under a
 * mutex, so workers on several threads can share it.
 */
#include "FaultPlan.h"

#include "NumberText.h"
#include "UrlText.h"

namespace korvane {
namespace {

constexpr std::string_view kPathPrefix = "/_fault/";
constexpr std::string_view kQueryKey = "_fault=";
// Upper bound of 120000 ms for both stallms and delay; a larger value makes the whole spec fail.
constexpr uint32_t kMaxWaitMs = 120000;
// Once this many distinct keys are counted, a new key clears every count, so targets seen earlier
// start again from zero.
constexpr size_t kMaxCountedTargets = 10000;

}  // namespace

FaultParse ParseFaultPlan(std::string_view spec) {
  FaultParse result;
  FaultPlan plan;
  // Empty items, as in "close=5,,norange", are skipped. A repeated name overwrites the earlier
  // value, so "delay=10,delay=20" waits 20 ms.
  for (const std::string_view item : SplitPieces(spec, ',')) {
    if (item.empty()) continue;
    const size_t eq = item.find('=');
    const std::string_view name = item.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
    const bool bare = eq == std::string_view::npos;
    bool ok = true;
    // Names that take a value need an '=' and flags must stand bare, so "norange=1", or "close" on
    // its own, falls to the rejecting branch.
    if (name == "close" && !bare) {
      ok = (plan.closeAfter = ParseNumber<uint64_t>(value)).has_value();
    } else if (name == "stall" && !bare) {
      ok = (plan.stallAfter = ParseNumber<uint64_t>(value)).has_value();
    } else if (name == "stallms" && !bare) {
      const auto ms = ParseNumber<uint32_t>(value);
      ok = ms && *ms <= kMaxWaitMs;
      if (ok) plan.stallMs = *ms;
    } else if (name == "delay" && !bare) {
      plan.delayMs = ParseNumber<uint32_t>(value);
      ok = plan.delayMs && *plan.delayMs <= kMaxWaitMs;
    } else if (name == "length" && !bare) {
      ok = (plan.declaredLength = ParseNumber<uint64_t>(value)).has_value();
    } else if (name == "status" && !bare) {
      plan.status = ParseNumber<int>(value);
      ok = plan.status && *plan.status >= 400 && *plan.status <= 599;
    } else if (name == "times" && !bare) {
      plan.times = ParseNumber<uint32_t>(value);
      ok = plan.times.has_value();
    } else if (name == "nolength" && bare) {
      plan.noLength = true;
    } else if (name == "norange" && bare) {
      plan.ignoreRange = true;
    } else if (name == "redirect" && bare) {
      plan.redirect = true;
    } else if (name == "loop" && bare) {
      plan.loop = true;
    } else {
      ok = false;
    }
    // One bad item makes the whole spec fail with no plan, so part of a spec is never applied.
    if (!ok) {
      result.error = "bad fault \"" + std::string(item) + "\"";
      return result;
    }
  }
  result.plan = plan;
  return result;
}

FaultSelection ExtractFaultSelection(std::string_view target) {
  FaultSelection selection;
  const RequestTarget split = SplitTarget(target);
  std::string path = split.path;
  std::string query = split.query;
  // For "/_fault/close=10/a.bin?x=1" the spec is "close=10" and the path becomes "/a.bin". When no
  // slash follows the spec, as in "/_fault/norange", the path becomes "/".
  if (path.compare(0, kPathPrefix.size(), kPathPrefix) == 0) {
    const size_t end = path.find('/', kPathPrefix.size());
    selection.present = true;
    selection.spec = DecodeQueryComponent(path.substr(kPathPrefix.size(), end - kPathPrefix.size()));
    path = end == std::string::npos ? "/" : path.substr(end);
  }
  // A query parameter, taken out of the query with its separator.
  std::string kept;
  for (const std::string_view piece : SplitPieces(query, '&')) {
    if (piece.substr(0, kQueryKey.size()) == kQueryKey) {
      const std::string spec = DecodeQueryComponent(piece.substr(kQueryKey.size()));
      // A spec from the path comes first, so "/_fault/delay=5/f?_fault=norange" gives
      // "delay=5,norange" and the cleaned target "/f".
      selection.spec = selection.spec.empty() ? spec : selection.spec + "," + spec;
      selection.present = true;
    } else if (!piece.empty()) {
      kept += (kept.empty() ? "" : "&") + std::string(piece);
    }
  }
  selection.cleanTarget = kept.empty() ? path : path + "?" + kept;
  return selection;
}

bool FaultCounter::Take(const std::string& key, uint32_t times) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (seen_.size() >= kMaxCountedTargets && !seen_.count(key)) seen_.clear();
  // The key is counted only after any clear, so its first request returns true for every times
  // above zero, while times=0 never returns true.
  return ++seen_[key] <= times;
}

}  // namespace korvane
