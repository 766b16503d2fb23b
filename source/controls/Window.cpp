/*
 * Wraps one Win32 window. It is either of a shared registered class and painted through GDI+
 * (FPainted), or of a native class named by CreateParams, which is subclassed instead. Both paths
 * bind the object to its handle through a window property and route messages into Dispatch and
 * then HandleMessage. HandleMessage reflects child notifications back to the sending control,
 * turns mouse, key, focus and size messages into virtual calls and OnX events, and falls through
 * to the default procedure. The object keeps a parent link and child list, owns some children
 * through FOwned, and Realign lays out aligned children whenever sizes change. Geometry, caption,
 * font, visibility and enabled state live in fields and are pushed to the handle when one exists.
 */
#include "Window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "AlignLayout.h"
#include "Application.h"
#include "GdiObjects.h"
#include "StringConv.h"

namespace {

constexpr wchar_t kWindowClass[] = L"KorvaneWindow";
// Name of the window property that holds each handle's TWindow pointer; FromHandle reads it.
constexpr wchar_t kObjectProp[] = L"Korvane.Window";
constexpr UINT_PTR kSubclassId = 0x4B56;  // "KV"

void RegisterWindowClass(WNDPROC proc) {
  // The static flag registers once per process. A class that already exists is accepted; any other
  // failure throws.
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::runtime_error("The window class could not be registered.");
  registered = true;
}

// Messages a parent receives on behalf of a child control; HandleMessage offers them back to that
// child.
bool IsReflected(UINT msg) {
  switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
      return true;
  }
  return false;
}

// The child window a reflected message comes from.
HWND ReflectedSource(HWND self, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
      // WM_COMMAND and the scroll messages carry the child handle in lp.
      return reinterpret_cast<HWND>(lp);
    case WM_NOTIFY:
      // lp must point to an NMHDR here.
      return reinterpret_cast<NMHDR*>(lp)->hwndFrom;
    case WM_DRAWITEM:
      return reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem;
    case WM_MEASUREITEM:
      // WM_MEASUREITEM carries only the control ID in wp, so the child is looked up by ID.
      return GetDlgItem(self, static_cast<int>(wp));
    default:  // WM_CTLCOLOR*
      // The WM_CTLCOLOR* messages pass the child handle in lp.
      return reinterpret_cast<HWND>(lp);
  }
}

}  // namespace

TShiftState TShiftState::FromKeys(WPARAM keys) {
  TShiftState s;
  s.Shift = (keys & MK_SHIFT) != 0;
  s.Ctrl = (keys & MK_CONTROL) != 0;
  // wParam has no Alt flag, so Alt is read from the keyboard state, where a negative value means
  // down.
  s.Alt = GetKeyState(VK_MENU) < 0;
  s.Left = (keys & MK_LBUTTON) != 0;
  s.Right = (keys & MK_RBUTTON) != 0;
  s.Middle = (keys & MK_MBUTTON) != 0;
  return s;
}

// Keyboard modifiers only; the mouse button flags stay false.
TShiftState TShiftState::Current() {
  TShiftState s;
  s.Shift = GetKeyState(VK_SHIFT) < 0;
  s.Ctrl = GetKeyState(VK_CONTROL) < 0;
  s.Alt = GetKeyState(VK_MENU) < 0;
  return s;
}

TWindow::TWindow() = default;

TWindow::~TWindow() {
  HWND hwnd = FHandle;
  // The whole tree is unbound first, so the messages DestroyWindow sends reach no object that is
  // being destroyed.
  DetachTree();
  if (hwnd) DestroyWindow(hwnd);
  // Destroys owned children; each removes itself from FControls in its own destructor. The loop
  // below then touches only children not owned here.
  FOwned.clear();
  for (TWindow* child : FControls) child->FParent = nullptr;
  FControls.clear();
  if (FParent) FParent->RemoveControl(this);
  if (FNativeFont) DeleteObject(FNativeFont);
}

TWindow* TWindow::FromHandle(HWND hwnd) {
  return hwnd ? static_cast<TWindow*>(GetPropW(hwnd, kObjectProp)) : nullptr;
}

// --- creation ------------------------------------------------------------------

void TWindow::CreateParams(TCreateParams& params) {
  // A parent without WS_POPUP makes a clipped child window; no parent makes a popup.
  if (params.Parent && !(params.Style & WS_POPUP))
    params.Style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  else if (!params.Parent)
    params.Style |= WS_POPUP | WS_CLIPCHILDREN;
  if (FTabStop)
    params.Style |= WS_TABSTOP;
  else
    params.ExStyle |= WS_EX_CONTROLPARENT;  // Tab reaches the controls inside
}

void TWindow::CreateHandle(TWindow* parent) {
  // Throws when a parent object is given but has no handle yet.
  if (parent && !parent->FHandle) throw std::logic_error("the parent window does not exist");
  CreateHandleWith(parent, parent ? parent->FHandle : nullptr);
}

// Uses a bare handle as parent or owner, without linking to a TWindow.
void TWindow::CreateHandleIn(HWND parentOrOwner) { CreateHandleWith(nullptr, parentOrOwner); }

void TWindow::CreateHandleWith(TWindow* parent, HWND parentHwnd) {
  if (FHandle) throw std::logic_error("the window exists already");
  RegisterWindowClass(&TWindow::WindowProc);
  TCreateParams params;
  params.Parent = parentHwnd;
  params.Bounds = FBounds;
  CreateParams(params);
  // An empty ClassName selects the shared class with GDI+ painting. Any other class is native and
  // is subclassed below.
  FPainted = params.ClassName.empty();
  // Moves this object to the new parent's control list when the parent changes.
  if (parent && FParent != parent) {
    if (FParent) FParent->RemoveControl(this);
    parent->AddControl(this);
  }
  // FVisible decides: hidden strips WS_VISIBLE, and a visible child gets it. Top-level windows are
  // not forced visible.
  if (!FVisible) params.Style &= ~WS_VISIBLE;
  else if (params.Style & WS_CHILD) params.Style |= WS_VISIBLE;
  if (!FEnabled) params.Style |= WS_DISABLED;
  const RECT& b = params.Bounds;
  const std::wstring caption = Widen(FCaption);
  // Only the shared class gets this pointer as creation data, so WindowProc binds it at
  // WM_NCCREATE. A native control is bound only after creation, so its creation-time messages
  // reach only its own procedure.
  HWND hwnd = CreateWindowExW(params.ExStyle, FPainted ? kWindowClass : params.ClassName.c_str(),
                              caption.c_str(), params.Style, b.left, b.top, b.right - b.left,
                              b.bottom - b.top, params.Parent, nullptr, GetModuleHandleW(nullptr),
                              FPainted ? this : nullptr);
  if (!hwnd) throw std::runtime_error("A window could not be created.");
  if (!(params.Style & WS_VISIBLE)) FVisible = false;  // top-level windows wait for Show
  if (!FPainted) {
    Bind(hwnd);
    // The object pointer travels as the subclass reference data that SubclassProc reads.
    SetWindowSubclass(hwnd, &TWindow::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    FSubclassed = true;
    ApplyNativeFont();
  }
  // Reads back the bounds actually used, since the system may adjust them.
  ReadBoundsFromHandle();
  CreateWnd();
  // A new child may change the parent's aligned layout.
  if (FParent) FParent->Realign();
}

void TWindow::DestroyHandle() {
  if (!FHandle) return;
  HWND hwnd = FHandle;
  // Unbinding first means DestroyWnd is not called on this path, and FHandle is null afterwards,
  // so a new handle can be created.
  DetachTree();
  DestroyWindow(hwnd);
}

void TWindow::Bind(HWND hwnd) {
  FHandle = hwnd;
  SetPropW(hwnd, kObjectProp, this);
}

void TWindow::Unbind() {
  // Also clears hover and press state, so a later handle starts fresh.
  if (!FHandle) return;
  RemovePropW(FHandle, kObjectProp);
  if (FSubclassed) RemoveWindowSubclass(FHandle, &TWindow::SubclassProc, kSubclassId);
  FSubclassed = false;
  FHandle = nullptr;
  FMouseInClient = false;
  FLeftDown = false;
}

void TWindow::DetachTree() {
  // Children are unbound before their parent, depth first.
  for (TWindow* child : FControls) child->DetachTree();
  Unbind();
}

TWindow* TWindow::Adopt(std::unique_ptr<TWindow> child) {
  TWindow* raw = child.get();
  // Takes ownership and links the child as a control, moving it from any other parent.
  if (raw->FParent && raw->FParent != this) raw->FParent->RemoveControl(raw);
  if (raw->FParent != this) AddControl(raw);
  FOwned.push_back(std::move(child));
  return raw;
}

void TWindow::FreeChild(TWindow* child) {
  // An owned child is destroyed. A child that is not owned only loses its handle and stays alive.
  // Null does nothing.
  auto owned = std::find_if(FOwned.begin(), FOwned.end(),
                            [child](const std::unique_ptr<TWindow>& p) { return p.get() == child; });
  if (owned != FOwned.end()) {
    // Out of the list first: the destructor may reach this window's children.
    std::unique_ptr<TWindow> doomed = std::move(*owned);
    FOwned.erase(owned);
    doomed.reset();
  } else if (child) {
    child->DestroyHandle();
  }
}

void TWindow::AddControl(TWindow* child) {
  FControls.push_back(child);
  child->FParent = this;
}

void TWindow::RemoveControl(TWindow* child) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), child), FControls.end());
  child->FParent = nullptr;
}

// --- geometry --------------------------------------------------------------------

void TWindow::SetBounds(int left, int top, int width, int height) {
  // CanResize sees the requested size first. Negative sizes are clamped to 0.
  CanResize(width, height);
  width = std::max(width, 0);
  height = std::max(height, 0);
  const RECT wanted{left, top, left + width, top + height};
  // Without a handle the bounds are always stored; with one, an unchanged rectangle is skipped.
  if (EqualRect(&wanted, &FBounds) && FHandle) return;
  FBounds = wanted;
  if (FHandle) {
    SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ReadBoundsFromHandle();
  }
  // FInLayout stops a SetBounds made by the parent's own Realign from calling Realign again.
  if (FParent && FAlign != alNone && !FParent->FInLayout) FParent->Realign();
}

void TWindow::ReadBoundsFromHandle() {
  if (!FHandle) return;
  RECT rc;
  // GetWindowRect is in screen coordinates. Child windows are mapped into the parent's client
  // coordinates; top-level windows stay in screen coordinates.
  GetWindowRect(FHandle, &rc);
  if (HWND parent = GetAncestor(FHandle, GA_PARENT);
      parent && (GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD)) {
    // Two points: the RECT is read as its top-left and bottom-right corners.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
  }
  FBounds = rc;
}

int TWindow::ClientWidth() const {
  RECT rc = ClientRect();
  return rc.right - rc.left;
}

int TWindow::ClientHeight() const {
  RECT rc = ClientRect();
  return rc.bottom - rc.top;
}

RECT TWindow::ClientRect() const {
  // Without a handle the client area is taken to be the whole stored size at the origin.
  RECT rc{0, 0, Width(), Height()};
  if (FHandle) GetClientRect(FHandle, &rc);
  return rc;
}

void TWindow::SetClientSize(int width, int height) {
  if (!FHandle) {
    SetSize(width, height);
    return;
  }
  RECT rc{0, 0, width, height};
  // Adds the frame that this style and extended style need, without a menu. Example: a 300×200
  // client area becomes the larger window size passed to SetSize.
  AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_EXSTYLE)));
  SetSize(rc.right - rc.left, rc.bottom - rc.top);
}

void TWindow::SetAlign(TAlign align) {
  if (FAlign == align) return;
  FAlign = align;
  if (FParent) FParent->Realign();
}

void TWindow::Realign() {
  // Skipped while already laying out, and without a handle.
  if (FInLayout || !FHandle) return;
  std::vector<TAlignItem> items;
  std::vector<TWindow*> aligned;
  for (TWindow* c : FControls) {
    // Only visible children with an alignment take part. items and aligned are filled together, so
    // rects[i] is applied to aligned[i].
    if (c->FAlign == alNone || !c->FVisible) continue;
    items.push_back({c->FAlign, c->Width(), c->Height()});
    aligned.push_back(c);
  }
  if (aligned.empty()) return;
  const RECT client = ClientRect();
  const std::vector<TLayoutRect> rects =
      AlignControls({client.left, client.top, client.right, client.bottom}, items);
  // Set during the child SetBounds calls so that they do not re-enter Realign here.
  FInLayout = true;
  for (size_t i = 0; i < aligned.size(); ++i) {
    const TLayoutRect& r = rects[i];
    aligned[i]->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  FInLayout = false;
}

// --- state ---------------------------------------------------------------------------

void TWindow::SetVisible(bool visible) {
  const bool changed = FVisible != visible;
  FVisible = visible;
  // The handle is updated even when the flag is unchanged. SW_SHOWNA shows the window without
  // activating it.
  if (FHandle) ShowWindow(FHandle, visible ? SW_SHOWNA : SW_HIDE);
  // Realign and VisibleChanged run only on an actual change.
  if (!changed) return;
  if (FParent && FAlign != alNone) FParent->Realign();
  VisibleChanged();
}

bool TWindow::Showing() const {
  // True only when this window and every parent object are visible.
  for (const TWindow* w = this; w; w = w->FParent)
    if (!w->FVisible) return false;
  return true;
}

void TWindow::SetEnabled(bool enabled) {
  if (FEnabled == enabled) return;
  FEnabled = enabled;
  if (FHandle) EnableWindow(FHandle, enabled);
  // A disabled window gets no mouse input, so no button-up or leave message would end these
  // states.
  if (!enabled) {
    FLeftDown = false;
    FMouseInClient = false;
  }
  EnabledChanged();
}

bool TWindow::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWindow::SetFocus() {
  if (FHandle) ::SetFocus(FHandle);
}

void TWindow::SetTabStop(bool value) {
  FTabStop = value;
  if (!FHandle) return;
  LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
  // The tab-stop style bit is changed on the live handle.
  style = value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
  SetWindowLongPtrW(FHandle, GWL_STYLE, style);
}

void TWindow::SetCaption(const std::string& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  if (FHandle) SetWindowTextW(FHandle, Widen(caption).c_str());
  CaptionChanged();
}

void TWindow::SetColor(TColor color) {
  if (FColor == color) return;
  FColor = color;
  Invalidate();
}

void TWindow::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  Invalidate();
}

void TWindow::SetFont(const TFont& font) {
  if (FFont == font) return;
  FFont = font;
  // Native controls get a new HFONT; painted windows draw with FFont themselves.
  if (!FPainted) ApplyNativeFont();
  FontChanged();
}

void TWindow::ApplyNativeFont() {
  if (!FHandle) return;
  HFONT font = FFont.MakeHFont();
  // The new font is sent before the old one is deleted, because the control uses the old one until
  // WM_SETFONT replaces it. FNativeFont is owned here and freed in the destructor.
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (FNativeFont) DeleteObject(FNativeFont);
  FNativeFont = font;
}

// --- drawing ---------------------------------------------------------------------------

void TWindow::Invalidate() {
  if (FHandle) RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TWindow::InvalidateRect(const RECT& rc) {
  if (FHandle) RedrawWindow(FHandle, &rc, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TWindow::Repaint() {
  // RDW_UPDATENOW paints at once instead of waiting for WM_PAINT.
  if (FHandle)
    RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TWindow::BringToFront() {
  if (FHandle) SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWindow::SendToBack() {
  if (FHandle)
    SetWindowPos(FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

POINT TWindow::ClientToClient(POINT p, const TWindow& other) const {
  // Converts client coordinates of this window into the other's. Without both handles the point is
  // returned unchanged.
  if (FHandle && other.FHandle) MapWindowPoints(FHandle, other.FHandle, &p, 1);
  return p;
}

void TWindow::PaintBackground(Gdiplus::Graphics& canvas) {
  if (FTransparent && FParent) {
    // The parent's own surface under this window (not its other children).
    const Gdiplus::GraphicsState state = canvas.Save();
    canvas.TranslateTransform(static_cast<Gdiplus::REAL>(-Left()), static_cast<Gdiplus::REAL>(-Top()));
    FParent->PaintTo(canvas);
    canvas.Restore(state);
    return;
  }
  // clNone paints no background at all.
  if (FColor == clNone) return;
  Gdiplus::SolidBrush brush(GdipColor(FColor));
  const RECT rc = ClientRect();
  canvas.FillRectangle(&brush, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
}

void TWindow::PaintTo(Gdiplus::Graphics& canvas) {
  PaintBackground(canvas);
  Paint(canvas);
}

std::unique_ptr<Gdiplus::Bitmap> TWindow::RenderToBitmap() {
  const RECT rc = ClientRect();
  // At least 1×1, so an empty window still yields a valid bitmap.
  const int w = std::max<int>(rc.right - rc.left, 1);
  const int h = std::max<int>(rc.bottom - rc.top, 1);
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppARGB);
  Gdiplus::Graphics canvas(bitmap.get());
  PrepareCanvas(canvas);
  PaintTo(canvas);
  return bitmap;
}

void TWindow::PaintMessage() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(FHandle, &ps);
  const RECT rc = ClientRect();
  const int w = rc.right - rc.left;
  const int h = rc.bottom - rc.top;
  if (dc && w > 0 && h > 0) {
    // Double buffering: the whole client area is drawn into memory, clipped to the invalid
    // rectangle, and only that rectangle is copied.
    TMemoryCanvas buffer(dc, w, h);
    {
      Gdiplus::Graphics canvas(buffer.Dc());
      PrepareCanvas(canvas);
      canvas.SetClip(Gdiplus::Rect(ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                                   ps.rcPaint.bottom - ps.rcPaint.top));
      PaintTo(canvas);
    }
    buffer.CopyTo(dc, ps.rcPaint);
  }
  // Always called, even for a zero-size window, so the invalid region is validated.
  EndPaint(FHandle, &ps);
}

// --- messages ---------------------------------------------------------------------------

LRESULT CALLBACK TWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    // Binding at WM_NCCREATE covers every later message; messages before it go to DefWindowProcW.
    if (self) self->Bind(hwnd);
  }
  TWindow* self = FromHandle(hwnd);
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->Dispatch(msg, wp, lp);
}

LRESULT CALLBACK TWindow::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                       DWORD_PTR data) {
  auto* self = reinterpret_cast<TWindow*>(data);
  // Checks the handle as well, so stale reference data after an Unbind is ignored.
  if (!self || self->FHandle != hwnd) return DefSubclassProc(hwnd, msg, wp, lp);
  return self->Dispatch(msg, wp, lp);
}

LRESULT TWindow::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCDESTROY) {
    // The flag is saved because Unbind clears it. FHandle is null from here on; default processing
    // uses the saved handle, and then the DestroyWnd hook runs.
    const bool subclassed = FSubclassed;
    HWND hwnd = FHandle;
    Unbind();
    const LRESULT result = subclassed ? DefSubclassProc(hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
    try {
      DestroyWnd();
    } catch (...) {
      HandleException(std::current_exception());
    }
    return result;
  }
  try {
    return HandleMessage(msg, wp, lp);
  } catch (...) {
    HandleException(std::current_exception());
    return 0;
  }
}

LRESULT TWindow::DefaultHandler(UINT msg, WPARAM wp, LPARAM lp) {
  // Returns 0 without a handle.
  if (!FHandle) return 0;
  return FSubclassed ? DefSubclassProc(FHandle, msg, wp, lp) : DefWindowProcW(FHandle, msg, wp, lp);
}

LRESULT TWindow::ReflectedMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  // By default a window handles none of its reflected messages.
  handled = false;
  return 0;
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (IsReflected(msg)) {
    TWindow* source = FromHandle(ReflectedSource(FHandle, msg, wp, lp));
    // source != this prevents a window from reflecting to itself. An unhandled reflection
    // continues with normal processing.
    if (source && source != this) {
      bool handled = false;
      const LRESULT result = source->ReflectedMessage(msg, wp, lp, handled);
      if (handled) return result;
    }
  }
  // Only meaningful for mouse messages, but harmless to compute for all.
  const int x = GET_X_LPARAM(lp);
  const int y = GET_Y_LPARAM(lp);
  switch (msg) {
    case WM_ERASEBKGND:
      // Returns 1 for painted windows because PaintMessage fills the whole background into its
      // buffer, so no separate erase causes flicker.
      if (FPainted) return 1;
      break;
    case WM_PAINT:
      if (FPainted) {
        PaintMessage();
        return 0;
      }
      break;
    case WM_PRINTCLIENT:
      if (FPainted) {
        // Paints straight into the caller's DC, without a buffer.
        Gdiplus::Graphics canvas(reinterpret_cast<HDC>(wp));
        PrepareCanvas(canvas);
        PaintTo(canvas);
        return 0;
      }
      break;
    case WM_SIZE:
    case WM_MOVE: {
      // Default handling comes first; then the stored bounds are refreshed. A size change also
      // lays out the children and calls Resized.
      const LRESULT r = DefaultHandler(msg, wp, lp);
      ReadBoundsFromHandle();
      if (msg == WM_SIZE) {
        Realign();
        Resized();
      }
      return r;
    }
    case WM_SETCURSOR:
      // Applies only over this window's own client area, not over its children. FCursor is a
      // system cursor ID.
      if (FCursor && LOWORD(lp) == HTCLIENT && reinterpret_cast<HWND>(wp) == FHandle) {
        ::SetCursor(LoadCursorW(nullptr, FCursor));
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE:
      // Leave tracking is armed once per entry; WM_MOUSELEAVE ends it, and the next move arms it
      // again.
      if (!FMouseInClient) {
        FMouseInClient = true;
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, FHandle, 0};
        TrackMouseEvent(&tme);
        MouseEnter();
      }
      MouseMove(TShiftState::FromKeys(wp), x, y);
      break;
    case WM_MOUSELEAVE:
      if (FMouseInClient) {
        FMouseInClient = false;
        MouseLeave();
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A painted tab stop takes focus on click. Capture makes the button-up arrive even outside
      // the window.
      if (FTabStop && FPainted && GetFocus() != FHandle) ::SetFocus(FHandle);
      FLeftDown = true;
      if (FPainted) SetCapture(FHandle);
      if (msg == WM_LBUTTONDBLCLK) DblClick();
      MouseDown(mbLeft, TShiftState::FromKeys(wp), x, y);
      // Painted windows consume the press; native controls still get their default handling.
      if (FPainted) return 0;
      break;
    case WM_LBUTTONUP: {
      const bool wasDown = FLeftDown;
      FLeftDown = false;
      if (FPainted && GetCapture() == FHandle) ReleaseCapture();
      MouseUp(mbLeft, TShiftState::FromKeys(wp), x, y);
      const RECT rc = ClientRect();
      const POINT pt{x, y};
      // A click needs both press and release here: press inside, drag out, release outside gives
      // no Click.
      if (wasDown && FHandle && PtInRect(&rc, pt)) Click();
      if (FPainted) return 0;
      break;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      MouseDown(msg == WM_RBUTTONDOWN ? mbRight : mbMiddle, TShiftState::FromKeys(wp), x, y);
      break;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      MouseUp(msg == WM_RBUTTONUP ? mbRight : mbMiddle, TShiftState::FromKeys(wp), x, y);
      break;
    case WM_CAPTURECHANGED:
      // lp is the new capture window. Losing capture mid-press to another window cancels the
      // pressed look.
      if (reinterpret_cast<HWND>(lp) != FHandle && FLeftDown && FPainted) {
        FLeftDown = false;
        Invalidate();
      }
      break;
    case WM_GETDLGCODE:
      // DialogCode tells the dialog manager which keys this window wants.
      if (FPainted) return DialogCode();
      break;
    case WM_KEYDOWN: {
      WORD key = static_cast<WORD>(wp);
      KeyDown(key, TShiftState::Current());
      // KeyDown may set key to 0 to swallow the key before default handling.
      if (key == 0) return 0;
      break;
    }
    case WM_CHAR: {
      wchar_t ch = static_cast<wchar_t>(wp);
      KeyPress(ch);
      if (ch == 0) return 0;
      // For native controls, a character changed by KeyPress is forwarded in its changed form.
      if (!FPainted && ch != static_cast<wchar_t>(wp)) return DefaultHandler(msg, ch, lp);
      break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // Default processing first, then the FocusChanged hook.
      const LRESULT r = DefaultHandler(msg, wp, lp);
      FocusChanged(msg == WM_SETFOCUS);
      return r;
    }
    case WM_ENABLE:
      // Keeps FEnabled right when EnableWindow is called on the handle directly.
      FEnabled = wp != 0;
      EnabledChanged();
      break;
  }
  return DefaultHandler(msg, wp, lp);
}

void TWindow::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void TWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void TWindow::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void TWindow::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(*this);
}

void TWindow::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(*this);
}

void TWindow::DblClick() {
  if (OnDblClick) OnDblClick(*this);
}

void TWindow::Click() {
  if (OnClick) OnClick(*this);
}

void TWindow::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(*this, key, shift);
  // Runs after OnKeyDown, which can clear the key to stop this. Shift+Tab moves backward, and the
  // key is swallowed only when a next tab stop exists.
  if (key == VK_TAB && FTabStop && !shift.Ctrl && !shift.Alt) {
    // Tab moves among the tab stops of the enclosing page or window.
    HWND root = GetAncestor(FHandle, GA_ROOT);
    if (HWND next = GetNextDlgTabItem(root, FHandle, shift.Shift)) {
      ::SetFocus(next);
      key = 0;
    }
  }
}

void TWindow::Resized() {
  if (OnResize) OnResize(*this);
}

void TWindow::FocusChanged(bool focused) {
  // Repaints so that focus-dependent drawing is updated.
  Invalidate();
  if (focused && OnEnter) OnEnter(*this);
  if (!focused && OnExit) OnExit(*this);
}
