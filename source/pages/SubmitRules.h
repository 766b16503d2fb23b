#pragma once
// The submission page's input rules without the window: which box must be
// filled, and whether an e-mail address is usable. Portable.
#include <string>
#include <string_view>

// What the user typed, as the service receives it.
struct TSubmitInput {
  std::string DllName;
  std::string OS;
  std::string Email;
  std::string Description;
  bool operator==(const TSubmitInput&) const = default;
};

// An address is usable when it holds exactly one "@", neither first nor last;
// its domain is at least 3 characters and holds a "." that is neither the
// domain's first nor its last character (the first "." is the one looked at).
bool IsVaildEmailAddr(std::string_view EmailAddr);

enum class TSubmitCheck { Ok, EmptyBox, InvalidEmail };

// Empty boxes first (file name, e-mail, description, edition; blanks count as
// text), then the e-mail rule.
TSubmitCheck CheckSubmitInput(const TSubmitInput& input);
