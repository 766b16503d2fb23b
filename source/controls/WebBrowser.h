#pragma once
// The system's web browser control (the WebBrowser ActiveX object,
// IWebBrowser2) activated in place inside a child window. Systems without a
// browser engine may refuse to make it, refuse an address, or never finish a
// page: Created(), Navigate's answer and DocumentCompleted() tell the owner,
// which decides what to show instead. User-interface thread only.
#include <objbase.h>

#include <string>

#include "ComApartment.h"
#include "ComPtr.h"
#include "Window.h"

struct IOleObject;
struct IWebBrowser2;

class TWebBrowser : public TWindow {
 public:
  TWebBrowser();
  ~TWebBrowser() override;

  // The control exists and is active in this window.
  bool Created() const { return static_cast<bool>(FBrowser); }
  // Hands the address over; false when there is no control or it refuses.
  // Clears DocumentCompleted.
  bool Navigate(const std::string& url);
  // One page back or forward; false when there is none (nothing happens then).
  bool GoBack();
  bool GoForward();
  // The control finished a page of its own frame since the last Navigate.
  bool DocumentCompleted() const { return FCompleted; }
  // The address the control shows; empty without one.
  std::string LocationURL() const;

  // Runs when the control finished a page of its own frame.
  TNotifyEvent OnDocumentComplete;

 protected:
  void CreateWnd() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Resized() override;

 private:
  class TSite;
  friend class TSite;
  void CreateControl();
  void CloseControl();
  void DocumentComplete(IDispatch* frame);

  TComApartment FApartment;
  TSite* FSite = nullptr;  // one reference, ours
  TComPtr<IOleObject> FOleObject;
  TComPtr<IWebBrowser2> FBrowser;
  DWORD FEventCookie = 0;
  bool FCompleted = false;
};
