#pragma once
// Pages on top of each other, one shown at a time, chosen by name or index;
// no tabs. Serves both as notebook (pages by name) and as page control with
// hidden tabs (sheets by index).
#include <string>
#include <vector>

#include "POPanel.h"

class TPONotebook : public TPOPanel {
 public:
  TPONotebook();

  // A new page filling the notebook; the first page added is the active one.
  TPOPanel* AddPage(const std::string& name);
  TPOPanel* Page(const std::string& name) const;
  TPOPanel* Page(int index) const;
  int PageCount() const { return static_cast<int>(FPages.size()); }

  // Name of the page shown; empty when there is none.
  std::string ActivePage() const;
  // Shows the named page; false (nothing changes) when there is none of that name.
  bool SetActivePage(const std::string& name);
  int PageIndex() const { return FIndex; }
  void SetPageIndex(int index);

  TNotifyEvent OnPageChanged;

 private:
  std::vector<TPOPanel*> FPages;
  int FIndex = -1;
};

using TPOPageControl = TPONotebook;
