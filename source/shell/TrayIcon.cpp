/*
 * Keeps one notification-area icon in step with its owner's icon, tooltip and visibility, sending
 * the shell an add, modify or delete whenever one of them changes. A hidden window owned by the
 * icon receives the shell's callback messages. It forwards double clicks and right-button releases
 * to the owner, and it re-adds the icon when the shell announces a new taskbar.
 */
#include "TrayIcon.h"

#include <shellapi.h>

#include "PopupMenu.h"
#include "StringConv.h"
#include "Window.h"

namespace {

constexpr UINT kCallbackMessage = WM_APP + 0x4B;
constexpr UINT kIconId = 1;

}  // namespace

// Receives the shell's notifications about the icon.
class TTrayIcon::TNotifyWindow : public TWindow {
 public:
  // The taskbar message id is known only after registration. Until then it is 0, and HandleMessage
  // refuses to match 0.
  explicit TNotifyWindow(TTrayIcon& owner) : FOwner(owner) {
    SetVisible(false);
    CreateHandle(nullptr);
    FTaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == kCallbackMessage) {
      switch (LOWORD(lp)) {
        case WM_LBUTTONDBLCLK:
          FOwner.DblClick();
          break;
        case WM_RBUTTONUP:
          FOwner.ShowPopup();
          break;
      }
      return 0;
    }
    // The icon is re-added only if it is meant to be visible, so a hidden icon stays hidden after
    // the taskbar returns.
    if (msg == FTaskbarCreated && FTaskbarCreated != 0) {
      if (FOwner.FIconVisible) FOwner.Notify(NIM_ADD);
      return 0;
    }
    return TWindow::HandleMessage(msg, wp, lp);
  }

 private:
  TTrayIcon& FOwner;
  UINT FTaskbarCreated = 0;
};

TTrayIcon::TTrayIcon() : FWindow(std::make_unique<TNotifyWindow>(*this)) {}

TTrayIcon::~TTrayIcon() {
  // This runs before the members are destroyed, so FWindow still exists and the delete names a
  // valid window handle.
  SetIconVisible(false);
}

bool TTrayIcon::Notify(DWORD action) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = FWindow->Handle();
  nid.uID = kIconId;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = kCallbackMessage;
  nid.hIcon = FIcon.get();
  // A hint longer than the tooltip buffer is truncated, and the copy is always terminated.
  lstrcpynW(nid.szTip, Widen(FHint).c_str(), ARRAYSIZE(nid.szTip));
  return Shell_NotifyIconW(action, &nid) != FALSE;
}

void TTrayIcon::SetIcon(HICON icon) {
  // Resetting to the same handle would destroy the icon that was just taken, so ownership changes
  // only when the handle differs.
  if (FIcon.get() != icon) FIcon.reset(icon);
  if (FIconVisible) Notify(NIM_MODIFY);
}

void TTrayIcon::SetHint(const std::string& hint) {
  FHint = hint;
  if (FIconVisible) Notify(NIM_MODIFY);
}

void TTrayIcon::SetIconVisible(bool visible) {
  if (visible == FIconVisible) return;
  FIconVisible = visible;
  // The early return above keeps adds and deletes paired: repeating the same value sends nothing.
  Notify(visible ? NIM_ADD : NIM_DELETE);
}

void TTrayIcon::DblClick() {
  if (OnDblClick) OnDblClick();
}

void TTrayIcon::ShowPopup() {
  if (!FPopupMenu) return;
  POINT pt{};
  GetCursorPos(&pt);
  FPopupMenu->Popup(pt.x, pt.y, true);
}
