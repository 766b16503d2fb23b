#pragma once
// A multi-line edit box: the system multi-line edit, with its vertical
// scroll bar, inside a painted frame.
#include <string>
#include <vector>

#include "POEdit.h"

class TPOMemo : public TPOEdit {
 public:
  TPOMemo();

  // The text split at line breaks, and set from lines joined with CR LF.
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);

 protected:
  RECT FieldRect() const override;
  bool MultiLine() const override { return true; }
};
