/*
 * Wraps the system edit class: the multi-line flag picks its styles at creation, and text,
 * read-only, limit, password and selection calls act on the window only once a handle exists.
 * Reflected messages turn EN_CHANGE into OnTextChange and answer the colour requests with the
 * stored text colour, background and brush. The key handlers add Ctrl+A and single-line Enter, and
 * clear the characters that would make the edit beep.
 */
#include "NativeEdit.h"

#include <vector>

#include "StringConv.h"

TNativeEdit::TNativeEdit(bool multiLine) : TNativeControl(L"EDIT", 0), FMultiLine(multiLine) {}

TNativeEdit::~TNativeEdit() {
  // The window is destroyed here, while the brush and callbacks its messages use still exist.
  DestroyHandle();
}

DWORD TNativeEdit::ExtraStyles() const {
  return FMultiLine ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL) : ES_AUTOHSCROLL;
}

std::string TNativeEdit::Text() const {
  // Before the window exists, the caption stands in for the text.
  if (!Handle()) return Caption();
  const int length = GetWindowTextLengthW(Handle());
  // One extra slot holds the terminator that GetWindowTextW writes; the view then drops it.
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  GetWindowTextW(Handle(), buffer.data(), length + 1);
  return Narrow(std::wstring_view(buffer.data(), static_cast<size_t>(length)));
}

void TNativeEdit::SetText(const std::string& text) {
  if (Handle()) SetWindowTextW(Handle(), Widen(text).c_str());
}

void TNativeEdit::SetReadOnly(bool value) {
  if (Handle()) SendMessageW(Handle(), EM_SETREADONLY, value, 0);
}

void TNativeEdit::SetMaxLength(int length) {
  // A length of 0 or below is sent as 0, which the edit takes as its largest limit.
  if (Handle()) SendMessageW(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(length > 0 ? length : 0), 0);
}

void TNativeEdit::SetPassword(bool value) {
  if (!Handle()) return;
  SendMessageW(Handle(), EM_SETPASSWORDCHAR, value ? 0x2022 : 0, 0);
  Invalidate();
}

void TNativeEdit::SetColors(TColor text, TColor background) {
  FTextColor = text;
  FBackground = background;
  // The old brush is replaced, so the colour messages hand out a brush that matches the new
  // background.
  FBrush.reset(CreateSolidBrush(ToColorRef(background)));
  if (Handle()) InvalidateRgn(Handle(), nullptr, TRUE);
}

void TNativeEdit::SelectAll() {
  if (Handle()) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

LRESULT TNativeEdit::ReflectedMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE) {
    handled = true;
    if (OnTextChange) OnTextChange();
    return 0;
  }
  // Read-only and disabled edits ask through WM_CTLCOLORSTATIC, so both requests get the same
  // colours.
  if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) {
    handled = true;
    HDC dc = reinterpret_cast<HDC>(wp);
    SetTextColor(dc, ToColorRef(Enabled() ? FTextColor : 0x8C96A5));
    SetBkColor(dc, ToColorRef(FBackground));
    // A control whose colours were never set gets its brush here, on first paint.
    if (!FBrush) FBrush.reset(CreateSolidBrush(ToColorRef(FBackground)));
    return reinterpret_cast<LRESULT>(FBrush.get());
  }
  return TNativeControl::ReflectedMessage(msg, wp, lp, handled);
}

void TNativeEdit::KeyDown(WORD& key, TShiftState shift) {
  // Ctrl+A selects everything, which the system edit does not do by itself.
  if (key == 'A' && shift.Ctrl && !shift.Alt) {
    SelectAll();
    key = 0;
    return;
  }
  // Setting the key to 0 keeps the edit from also handling this Enter.
  if (key == VK_RETURN && !FMultiLine && OnReturn) {
    OnReturn();
    key = 0;
    return;
  }
  TNativeControl::KeyDown(key, shift);
}

void TNativeEdit::KeyPress(wchar_t& key) {
  // The beep of the single-line edit on Enter and on Ctrl+A.
  if ((key == L'\r' && !FMultiLine) || key == 1) key = 0;
}

// Keeps the edit's own answer about which keys it wants, rather than the base window's.
LRESULT TNativeEdit::DialogCode() { return DefaultHandler(WM_GETDLGCODE, 0, 0); }
