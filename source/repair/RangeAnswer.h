#pragma once
// What a transfer may do with the body of an answer to its ranged GET. Only
// file data at the right offset may reach the file: an error page must never
// become a system file, and bytes must not land where others belong.
#include <cstdint>
#include <string_view>

enum class TRangeAnswer {
  raAsAsked,         // the body starts at the byte asked for
  raWholeFile,       // 200 to a request past byte 0: the body starts at byte 0
  raRefused,         // no file data (error status, or a 206 of another range)
};

// askedFrom is the first byte of the Range header; contentRange the answer's
// Content-Range header value (empty when it has none). With an expected
// total size (>= 0) a 206 must name that total and a 200 must not announce
// another length (contentLength, -1 when not announced): a file of another
// size on the server is another file, whose bytes must not join ours.
TRangeAnswer JudgeRangeAnswer(unsigned status, std::string_view contentRange, int64_t askedFrom,
                              int64_t expectedTotal = -1, int64_t contentLength = -1);

// The total of a "bytes first-last/total" Content-Range value, or -1 when it
// is "*" or the value is not of that form.
int64_t ContentRangeTotal(std::string_view contentRange);

// The first byte of a "bytes first-last/total" Content-Range value, or -1
// when the value is not of that form.
int64_t ContentRangeFirst(std::string_view contentRange);
