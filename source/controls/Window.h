#pragma once
// The window layer under every page and control. A TWindow is a C++ object
// bound to one native window: the object is found from the handle at
// WM_NCCREATE (our class) or right after creation (subclassed system
// controls) and forgotten at WM_NCDESTROY. Every message goes through one
// place, HandleMessage, and no exception leaves the window procedure.
//
// Objects are made first and get their window afterwards (CreateHandle), so
// virtual calls during creation reach the finished object. A parent owns the
// children it made with Make<T>(); destroying an object destroys its window
// and its owned children, whose windows go first.
//
// Painted windows (our class) paint through GDI+ into an off-screen buffer:
// the background (Color, or the parent's surface when Transparent), then
// Paint(). Native children (edits, lists) keep their own painting and send
// their notifications back to their own object.
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ControlTypes.h"
#include "Font.h"

// What CreateHandle passes to CreateWindowEx; CreateParams may change it.
struct TCreateParams {
  std::wstring ClassName;  // empty: the painted window class
  DWORD Style = 0;
  DWORD ExStyle = 0;
  HWND Parent = nullptr;  // parent of a child window, owner of a top-level one
  RECT Bounds{};          // in the parent's client coordinates (screen for top-level ones)
};

class TWindow {
 public:
  TWindow();
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // The object of a window made by this layer, or null.
  static TWindow* FromHandle(HWND hwnd);

  // --- creation --------------------------------------------------------------
  // Makes the native window: a child of `parent`, or a top-level window when
  // null. Throws std::runtime_error when the window cannot be made. Runs
  // CreateWnd() afterwards (where derived windows make their children).
  void CreateHandle(TWindow* parent);
  // A child (or, with WS_POPUP in CreateParams, an owned window) of a window
  // that this layer did not make.
  void CreateHandleIn(HWND parentOrOwner);
  void DestroyHandle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  HWND Handle() const { return FHandle; }

  // Makes an owned child and its window; the pointer stays valid as long as
  // this window lives, or until FreeChild.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = child.get();
    Adopt(std::move(child));
    raw->CreateHandle(this);
    return raw;
  }
  // Takes ownership of an object whose window is still to be made (CreateHandle(this)).
  TWindow* Adopt(std::unique_ptr<TWindow> child);
  // Destroys a child: the object when this window owns it, else its window.
  void FreeChild(TWindow* child);

  TWindow* Parent() const { return FParent; }
  // Children with an object, in the order they were made.
  const std::vector<TWindow*>& Controls() const { return FControls; }

  // --- geometry ----------------------------------------------------------------
  int Left() const { return FBounds.left; }
  int Top() const { return FBounds.top; }
  int Width() const { return FBounds.right - FBounds.left; }
  int Height() const { return FBounds.bottom - FBounds.top; }
  RECT BoundsRect() const { return FBounds; }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  void SetSize(int width, int height) { SetBounds(Left(), Top(), width, height); }
  int ClientWidth() const;
  int ClientHeight() const;
  RECT ClientRect() const;
  // Client size of a top-level window: the outer size follows from its frame.
  void SetClientSize(int width, int height);

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign align);
  // Lays out the aligned children in the client area.
  void Realign();

  // --- state -------------------------------------------------------------------
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible here and in every parent.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  bool Focused() const;
  void SetFocus();
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  const std::string& Name() const { return FName; }
  void SetName(const std::string& name) { FName = name; }
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }

  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  // The parent's surface shows through: labels and boxes on painted panels.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font);
  // The cursor over the client area (an IDC_* value); null keeps the arrow.
  void SetCursor(LPCWSTR systemCursor) { FCursor = systemCursor; }

  // --- drawing -----------------------------------------------------------------
  // Marks the window and its children for painting.
  void Invalidate();
  void InvalidateRect(const RECT& rc);
  // Invalidate and paint now.
  void Repaint();
  void BringToFront();
  void SendToBack();
  // Paints background and content into `canvas` (client coordinates), as WM_PAINT does.
  void PaintTo(Gdiplus::Graphics& canvas);
  // The window as it would be painted now, in a new bitmap (tests, the gallery).
  std::unique_ptr<Gdiplus::Bitmap> RenderToBitmap();
  // Turns a window rectangle of this window into the client coordinates of another.
  POINT ClientToClient(POINT p, const TWindow& other) const;

  // --- events ------------------------------------------------------------------
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;
  TKeyEvent OnKeyDown;
  TNotifyEvent OnEnter;  // got the focus
  TNotifyEvent OnExit;   // lost the focus

  // The pointer is over the client area (between the first move and the leave).
  bool MouseInClient() const { return FMouseInClient; }

  // Fires OnClick through Click(); what a mouse click or the keyboard does.
  void PerformClick() { Click(); }

 protected:
  // Style and class of the window to make; the default makes a painted child
  // (WS_CHILD, clipping siblings and children) or a top-level popup.
  virtual void CreateParams(TCreateParams& params);
  // The window exists: make children, set native fonts.
  virtual void CreateWnd() {}
  // The window is gone (WM_NCDESTROY, also when its parent was destroyed).
  virtual void DestroyWnd() {}

  // The one place messages arrive. Call the base for everything not handled.
  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  // What Windows does with a message: DefWindowProc, or the native control's procedure.
  LRESULT DefaultHandler(UINT msg, WPARAM wp, LPARAM lp);
  // A WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM, WM_MEASUREITEM, WM_HSCROLL
  // or WM_VSCROLL that the parent received from this window. `handled` false
  // leaves it to the parent's default handling.
  virtual LRESULT ReflectedMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled);

  // Painting of painted windows: the background, then Paint.
  virtual void PaintBackground(Gdiplus::Graphics& canvas);
  virtual void Paint(Gdiplus::Graphics& canvas) {}
  bool Painted() const { return FPainted; }

  // Input, called by HandleMessage; each base fires the matching event.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void DblClick();
  virtual void Click();
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyPress(wchar_t& key) {}
  // Which keys the window handles itself (WM_GETDLGCODE); arrows and chars by default.
  virtual LRESULT DialogCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

  virtual void Resized();
  // A new size is about to be set; windows that size themselves (auto-sized
  // labels) change it here.
  virtual void CanResize(int& width, int& height) {}
  virtual void EnabledChanged() { Invalidate(); }
  virtual void FocusChanged(bool focused);
  virtual void CaptionChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void VisibleChanged() {}

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                       DWORD_PTR data);
  void Bind(HWND hwnd);
  void Unbind();
  // Forgets the windows of this object and its descendants without destroying them.
  void DetachTree();
  LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
  void PaintMessage();
  void ReadBoundsFromHandle();
  void AddControl(TWindow* child);
  void RemoveControl(TWindow* child);
  void CreateHandleWith(TWindow* parent, HWND parentHwnd);
  void ApplyNativeFont();

  HWND FHandle = nullptr;
  TWindow* FParent = nullptr;
  std::vector<TWindow*> FControls;
  std::vector<std::unique_ptr<TWindow>> FOwned;
  bool FPainted = true;
  bool FSubclassed = false;
  bool FInLayout = false;
  RECT FBounds{0, 0, 0, 0};
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  bool FTabStop = false;
  bool FTransparent = false;
  bool FMouseInClient = false;
  bool FLeftDown = false;
  std::string FCaption;
  std::string FName;
  int FTag = 0;
  TColor FColor = clWhite;
  TFont FFont;
  HFONT FNativeFont = nullptr;
  LPCWSTR FCursor = nullptr;
};
