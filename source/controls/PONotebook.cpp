/*
 * Stacks pages as client-aligned child panels and keeps FIndex as the one shown. Pages are never
 * removed, so FIndex stays valid once set. All page switching goes through SetPageIndex, which
 * shows the new page, hides the old one and then raises OnPageChanged.
 */
#include "PONotebook.h"

TPONotebook::TPONotebook() { SetColor(clWhite); }

TPOPanel* TPONotebook::AddPage(const std::string& name) {
  auto* page = Make<TPOPanel>();
  page->SetName(name);
  // The page copies the notebook's colour as it is when the page is added.
  page->SetColor(Color());
  page->SetAlign(alClient);
  FPages.push_back(page);
  // Only the first page stays visible; each later page starts hidden.
  if (FIndex < 0)
    FIndex = 0;
  else
    page->Hide();
  return page;
}

TPOPanel* TPONotebook::Page(const std::string& name) const {
  for (TPOPanel* p : FPages)
    if (p->Name() == name) return p;
  return nullptr;
}

TPOPanel* TPONotebook::Page(int index) const {
  return index >= 0 && index < PageCount() ? FPages[index] : nullptr;
}

std::string TPONotebook::ActivePage() const {
  const TPOPanel* p = Page(FIndex);
  return p ? p->Name() : std::string();
}

bool TPONotebook::SetActivePage(const std::string& name) {
  for (int i = 0; i < PageCount(); ++i) {
    if (FPages[i]->Name() == name) {
      SetPageIndex(i);
      return true;
    }
  }
  return false;
}

void TPONotebook::SetPageIndex(int index) {
  // Out-of-range and unchanged indexes do nothing and raise no event.
  if (index < 0 || index >= PageCount() || index == FIndex) return;
  // The new page shows before the old one hides: no flash of the background.
  FPages[index]->Show();
  FPages[index]->BringToFront();
  if (TPOPanel* old = Page(FIndex)) old->Hide();
  FIndex = index;
  if (OnPageChanged) OnPageChanged(*this);
}
