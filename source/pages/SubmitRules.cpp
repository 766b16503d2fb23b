/*
 * Checks the submission input: first that no box is empty, then the shape of the e-mail address.
 */
#include "SubmitRules.h"

#include <algorithm>

bool IsVaildEmailAddr(std::string_view EmailAddr) {
  if (std::count(EmailAddr.begin(), EmailAddr.end(), '@') != 1) return false;
  const size_t at = EmailAddr.find('@');
  if (at == 0 || at + 1 == EmailAddr.size()) return false;
  const std::string_view domain = EmailAddr.substr(at + 1);
  if (domain.size() < 3) return false;
  const size_t dot = domain.find('.');
  return dot != std::string_view::npos && dot != 0 && dot + 1 != domain.size();
}

TSubmitCheck CheckSubmitInput(const TSubmitInput& input) {
  for (const std::string* box : {&input.DllName, &input.Email, &input.Description, &input.OS})
    if (box->empty()) return TSubmitCheck::EmptyBox;
  return IsVaildEmailAddr(input.Email) ? TSubmitCheck::Ok : TSubmitCheck::InvalidEmail;
}
