/*
 * Implements the single-instance guard. CheckSingleInstance reads the instance name from the
 * string table and treats a mutex of that name, in the session namespace or the Global one, as
 * another running copy; otherwise it creates a TAppInstance on the application window. The
 * constructor stores `this` as a window property and then replaces the window procedure with
 * HookProc, which finds the object through that property. HookProc answers the registered
 * message's query and activate codes and passes every other message to the previous procedure. The
 * destructor restores that procedure while the window still exists.
 */
#include "AppInstance.h"

#include <memory>
#include <stdexcept>

#include "Application.h"
#include "ProcessObjects.h"
#include "StringConv.h"
#include "TextUtils.h"
#include "UniqueHandle.h"

namespace {

// The name is string 1 of the program's own resources; an empty result makes CheckSingleInstance
// throw.
constexpr UINT kInstanceNameStringId = 1;  // string table of Korvane.rc
constexpr wchar_t kInstanceProperty[] = L"Korvane.AppInstance";

HANDLE CreateOpenMutex(const std::string& name) {
  // A present but null DACL grants every account access, so processes of other users or sessions
  // can open the mutex by name.
  SECURITY_DESCRIPTOR sd;
  if (!InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE))
    return nullptr;
  SECURITY_ATTRIBUTES sa{sizeof(sa), &sd, FALSE};
  // The initial owner is FALSE. If a mutex of the name already exists, the call returns a handle
  // to it instead of failing.
  return CreateMutexW(&sa, FALSE, Widen(name).c_str());
}

bool MutexExists(const std::string& name) {
  // Only whether OpenMutexW returned a handle matters; the handle is held just by a temporary
  // TUniqueHandle.
  return TUniqueHandle(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, Widen(name).c_str())) != nullptr;
}

}  // namespace

std::string InstanceName() {
  const wchar_t* text = nullptr;
  // Length 0 asks for a read-only pointer into the resource itself.
  const int n = LoadStringW(GetModuleHandleW(nullptr), kInstanceNameStringId,
                            reinterpret_cast<LPWSTR>(&text), 0);
  // With length 0, n counts characters without a terminator; a missing string yields "".
  return n > 0 ? LowerAscii(Narrow(std::wstring_view(text, static_cast<size_t>(n)))) : "";
}

bool IsInstanceRunning(const std::string& AName) {
  // The session namespace is checked first, then the machine-wide one.
  return MutexExists(AName) || MutexExists("Global\\" + AName);
}

TAppInstance::TAppInstance(const std::string& AName, HWND applicationWindow)
    : FName(AName), FAppWindow(applicationWindow) {
  FUniqueMessage = RegisterWindowMessageW(Widen(AName).c_str());

  // The property is set before the procedure is swapped, so HookProc never runs on this window
  // without finding the object.
  if (!FAppWindow || !SetPropW(FAppWindow, kInstanceProperty, this))
    throw std::runtime_error("窗口过程赋值出错");
  FOldWinProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      FAppWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TAppInstance::HookProc)));
  // SetWindowLongPtrW returns 0 when it fails. The property is removed so no pointer to an
  // unfinished object stays on the window.
  if (!FOldWinProc) {
    RemovePropW(FAppWindow, kInstanceProperty);
    throw std::runtime_error("窗口过程赋值出错");
  }
  SetWindowLongPtrW(FAppWindow, GWLP_USERDATA, static_cast<LONG_PTR>(kAppWindowTag));

  // Creation failures are not reported: the handle simply stays null.
  FMutex.reset(CreateOpenMutex(FName));
  FGlobaMutex.reset(CreateOpenMutex("Global\\" + FName));
}

TAppInstance::~TAppInstance() {
  for (const TUniqueHandle* h : {&FMutex, &FGlobaMutex})
    if (*h) ReleaseMutex(h->get());
  // The hook and property are undone only if the window still exists.
  if (IsWindow(FAppWindow)) {
    SetWindowLongPtrW(FAppWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FOldWinProc));
    RemovePropW(FAppWindow, kInstanceProperty);
  }
}

void TAppInstance::ActivateMainForm() {
  TApplication* app = Application();
  if (!app || !app->MainForm()) return;
  if (!IsWindowVisible(app->MainForm())) ShowWindow(app->MainForm(), SW_SHOW);
  if (app->IsMinimized()) app->Restore();
}

LRESULT CALLBACK TAppInstance::HookProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Without the property (after unhooking), messages get only default handling.
  auto* self = static_cast<TAppInstance*>(GetPropW(hwnd, kInstanceProperty));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  // FUniqueMessage is 0 when registration failed; the check keeps message 0 from matching.
  if (self->FUniqueMessage != 0 && msg == self->FUniqueMessage) {
    // Another copy sends the message with wParam kInstanceQueryCode and receives
    // kInstanceReplyCode. Activate and unknown codes return 0.
    switch (static_cast<uint32_t>(wp)) {
      case kInstanceQueryCode:
        return static_cast<LRESULT>(kInstanceReplyCode);
      case kInstanceActivateCode:
        // Exceptions must not leave a window procedure, so they are reported here.
        try {
          self->ActivateMainForm();
        } catch (...) {
          HandleException(std::current_exception());
        }
        return 0;
      default:
        return 0;
    }
  }
  return CallWindowProcW(self->FOldWinProc, hwnd, msg, wp, lp);
}

bool CheckSingleInstance(TApplication& app) {
  const std::string name = InstanceName();
  if (name.empty()) throw std::logic_error("the program's instance name is missing from its resources");
  // A running copy is reported without creating a guard or hooking a window.
  if (IsInstanceRunning(name)) return true;
  SetAppInstance(std::make_unique<TAppInstance>(name, app.Handle()));
  return false;
}
