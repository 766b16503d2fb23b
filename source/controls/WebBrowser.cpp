/*
 * Hosts the system WebBrowser ActiveX control inside a TWindow. Once the window handle exists,
 * CreateControl makes the object, gives it a TSite as client site, activates it in place over the
 * client area and subscribes the same site to DWebBrowserEvents2. TSite acts as container, frame
 * and event sink in one. It reaches its TWebBrowser through a plain pointer that CloseControl
 * clears with Detach before dropping its own reference, so a control that keeps the site longer
 * reaches nothing. CloseControl runs on WM_DESTROY and again in the destructor; it leaves every
 * member empty, so the second call does nothing.
 */
#include "WebBrowser.h"

#include <exdisp.h>
#include <exdispid.h>
#include <oleidl.h>
#include <ocidl.h>

#include "StringConv.h"

// The container the control lives in: client site, in-place site and frame
// in one object, and the sink of the control's events.
class TWebBrowser::TSite final : public IOleClientSite,
                                 public IOleInPlaceSite,
                                 public IOleInPlaceFrame,
                                 public IDispatch {
 public:
  // FRefs starts at 1; that reference belongs to TWebBrowser through FSite.
  explicit TSite(TWebBrowser* owner) : FOwner(owner) {}
  // The control may keep the site beyond its window's life: it then reaches nothing.
  void Detach() { FOwner = nullptr; }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    // IUnknown always maps to the IOleClientSite base, so every IUnknown query returns the same
    // pointer, as COM identity requires.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite)
      *ppv = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
      *ppv = static_cast<IOleInPlaceSite*>(this);
    else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame)
      *ppv = static_cast<IOleInPlaceFrame*>(this);
    else if (riid == IID_IDispatch || riid == DIID_DWebBrowserEvents2)
      *ppv = static_cast<IDispatch*>(this);
    else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    // Each interface handed out carries its own reference.
    AddRef();
    return S_OK;
  }
  // A plain increment, not an interlocked one.
  STDMETHODIMP_(ULONG) AddRef() override { return ++FRefs; }
  STDMETHODIMP_(ULONG) Release() override {
    // The count is copied to a local first, so the return does not read freed memory after delete.
    const ULONG refs = --FRefs;
    if (refs == 0) delete this;
    return refs;
  }

  // IOleClientSite
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  // There is no container object: the out pointer is cleared and the request refused.
  STDMETHODIMP GetContainer(IOleContainer** container) override {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (for the in-place site and the frame alike)
  STDMETHODIMP GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = FOwner ? FOwner->Handle() : nullptr;
    // Before the window exists or after Detach there is no handle, so the call fails.
    return *window ? S_OK : E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override { return FOwner ? S_OK : S_FALSE; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos, LPRECT clip,
                                LPOLEINPLACEFRAMEINFO info) override {
    if (frame) {
      *frame = this;
      AddRef();
    }
    // There is no separate document window.
    if (doc) *doc = nullptr;
    RECT client{0, 0, 0, 0};
    // Position and clip are both the whole client area, or an empty rectangle without a window.
    if (FOwner && FOwner->Handle()) GetClientRect(FOwner->Handle(), &client);
    if (pos) *pos = client;
    if (clip) *clip = client;
    if (info) {
      info->fMDIApp = FALSE;
      info->hwndFrame = FOwner ? FOwner->Handle() : nullptr;
      info->haccel = nullptr;
      info->cAccelEntries = 0;
    }
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow, IOleInPlaceFrame: no toolbars, menus or status bar.
  STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE lets the keystroke go on; the frame has no accelerators.
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  // IDispatch: the control's events; only a finished page matters.
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // DocumentComplete(IDispatch* frame, VARIANT* url): arguments arrive last first.
    if (id == DISPID_DOCUMENTCOMPLETE && FOwner && params && params->cArgs == 2 &&
        params->rgvarg[1].vt == VT_DISPATCH) {
      try {
        FOwner->DocumentComplete(params->rgvarg[1].pdispVal);
      } catch (...) {
        // Nothing may leave a COM call.
      }
    }
    // Every event, handled or not, is answered with S_OK.
    return S_OK;
  }

 private:
  ULONG FRefs = 1;
  TWebBrowser* FOwner;
};

namespace {

// Two interface pointers name the same object.
bool SameObject(IUnknown* a, IUnknown* b) {
  // COM identity: two pointers name one object only if their IUnknown pointers are equal. The
  // TComPtr values release both queried references.
  if (!a || !b) return false;
  TComPtr<IUnknown> ua, ub;
  if (FAILED(a->QueryInterface(IID_IUnknown, ua.PutVoid())) || FAILED(b->QueryInterface(IID_IUnknown, ub.PutVoid())))
    return false;
  return ua.Get() == ub.Get();
}

}  // namespace

TWebBrowser::TWebBrowser() { SetColor(clWhite); }

TWebBrowser::~TWebBrowser() { CloseControl(); }

// The control needs a parent window, so it is made only once the handle exists.
void TWebBrowser::CreateWnd() { CreateControl(); }

// The control goes while its window still exists.
LRESULT TWebBrowser::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The control is torn down while this handle is still valid, before the base class handles
  // WM_DESTROY.
  if (msg == WM_DESTROY) CloseControl();
  return TWindow::HandleMessage(msg, wp, lp);
}

void TWebBrowser::CreateControl() {
  // Does nothing without a usable apartment, or when the control already exists.
  if (!FApartment.Usable() || FBrowser) return;
  TComPtr<IOleObject> ole;
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, ole.PutVoid())))
    return;
  FSite = new TSite(this);
  // FOleObject is set before SetClientSite so that CloseControl can undo a partial setup.
  FOleObject = ole;
  if (FAILED(ole->SetClientSite(FSite))) {
    CloseControl();
    return;
  }
  // Marks the object as embedded in this container.
  OleSetContainedObject(ole.Get(), TRUE);
  RECT client = ClientRect();
  TComPtr<IWebBrowser2> browser;
  // In-place activation puts the control's window inside this handle over the client rectangle.
  if (FAILED(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, FSite, 0, Handle(), &client)) ||
      FAILED(ole->QueryInterface(IID_IWebBrowser2, browser.PutVoid()))) {
    CloseControl();
    return;
  }
  FBrowser = browser;
  FBrowser->put_Silent(VARIANT_TRUE);  // no script-error boxes of its own
  TComPtr<IConnectionPointContainer> points;
  TComPtr<IConnectionPoint> events;
  // If the subscription fails, FEventCookie stays 0. The control still browses, but
  // DocumentCompleted never turns true, because only the event sets it.
  if (SUCCEEDED(ole->QueryInterface(IID_IConnectionPointContainer, points.PutVoid())) &&
      SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, events.Put())))
    events->Advise(static_cast<IDispatch*>(FSite), &FEventCookie);
}

void TWebBrowser::CloseControl() {
  // The connection point is not kept, so it is looked up again to unsubscribe with the cookie.
  if (FOleObject && FEventCookie) {
    TComPtr<IConnectionPointContainer> points;
    TComPtr<IConnectionPoint> events;
    if (SUCCEEDED(FOleObject->QueryInterface(IID_IConnectionPointContainer, points.PutVoid())) &&
        SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, events.Put())))
      events->Unadvise(FEventCookie);
  }
  FEventCookie = 0;
  if (FBrowser) FBrowser->Stop();
  FBrowser.Reset();
  if (FOleObject) {
    // Closes without saving, then clears the client site so the object drops its references to
    // TSite.
    FOleObject->Close(OLECLOSE_NOSAVE);
    FOleObject->SetClientSite(nullptr);
    FOleObject.Reset();
  }
  if (FSite) {
    // Detach comes before Release: if the control still holds references, later calls find no
    // owner.
    FSite->Detach();
    FSite->Release();
    FSite = nullptr;
  }
}

void TWebBrowser::Resized() {
  // The base runs first (OnResize); then the control's position and clip rectangles are set to the
  // new client area.
  TWindow::Resized();
  if (!FOleObject) return;
  TComPtr<IOleInPlaceObject> inPlace;
  if (SUCCEEDED(FOleObject->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()))) {
    const RECT client = ClientRect();
    inPlace->SetObjectRects(&client, &client);
  }
}

bool TWebBrowser::Navigate(const std::string& url) {
  // Cleared even when there is no control, so DocumentCompleted is false after a failed Navigate
  // too.
  FCompleted = false;
  if (!FBrowser) return false;
  BSTR address = SysAllocString(Widen(url).c_str());
  if (!address) return false;
  // A VT_EMPTY variant stands for each optional argument: flags, target frame, post data and
  // headers.
  VARIANT empty;
  VariantInit(&empty);
  const HRESULT hr = FBrowser->Navigate(address, &empty, &empty, &empty, &empty);
  // The string is freed whatever the call returned.
  SysFreeString(address);
  return SUCCEEDED(hr);
}

bool TWebBrowser::GoBack() { return FBrowser && SUCCEEDED(FBrowser->GoBack()); }

bool TWebBrowser::GoForward() { return FBrowser && SUCCEEDED(FBrowser->GoForward()); }

std::string TWebBrowser::LocationURL() const {
  if (!FBrowser) return "";
  BSTR raw = nullptr;
  if (FAILED(FBrowser->get_LocationURL(&raw)) || !raw) return "";
  // The length comes from SysStringLen, so the whole BSTR is converted, then freed.
  std::string url = Narrow(std::wstring_view(raw, SysStringLen(raw)));
  SysFreeString(raw);
  return url;
}

void TWebBrowser::DocumentComplete(IDispatch* frame) {
  // The event also fires for frames inside the page; only the top-level browser object counts as
  // finished.
  if (!SameObject(frame, FBrowser.Get())) return;  // a frame inside the page
  FCompleted = true;
  if (OnDocumentComplete) OnDocumentComplete(*this);
}
