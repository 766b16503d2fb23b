#pragma once
// The program's icon in the notification area: an icon with a tooltip, a
// popup menu on the right button and an event on a double click. The icon is
// added again when the taskbar is re-created (Explorer restarted).
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include "UniqueHandle.h"

class TPopupMenu;

class TTrayIcon {
 public:
  TTrayIcon();
  ~TTrayIcon();  // removes the icon
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;

  // Takes ownership of the icon.
  void SetIcon(HICON icon);
  void SetHint(const std::string& hint);
  const std::string& Hint() const { return FHint; }
  void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }

  // Whether the icon is meant to be in the notification area. (The shell may
  // lack one, as under a bare X server; the state is kept all the same.)
  bool IconVisible() const { return FIconVisible; }
  void SetIconVisible(bool visible);

  // Minimising the main window hides it to the tray instead.
  bool MinimizeToTray() const { return FMinimizeToTray; }
  void SetMinimizeToTray(bool value) { FMinimizeToTray = value; }

  std::function<void()> OnDblClick;

  // What the mouse on the icon does (the notification window calls them).
  void DblClick();
  void ShowPopup();

 private:
  class TNotifyWindow;
  bool Notify(DWORD action);

  std::unique_ptr<TNotifyWindow> FWindow;
  TIconHandle FIcon;
  std::string FHint;
  TPopupMenu* FPopupMenu = nullptr;
  bool FIconVisible = false;
  bool FMinimizeToTray = false;
};
