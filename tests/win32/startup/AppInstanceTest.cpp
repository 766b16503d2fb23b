#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <stdexcept>

#include "AppInstance.h"
#include "Application.h"
#include "ProcessObjects.h"
#include "StringConv.h"

namespace {

// A name of its own, so these tests do not collide with the name the real program uses.
constexpr char kTestName[] = "korvane instance unit test";

class AppInstanceTest : public ::testing::Test {
 protected:
  // SendMessageW is synchronous, so the result is whatever the hooked window procedure returned.
  LRESULT Ask(UINT msg, uint32_t code) { return SendMessageW(app_.Handle(), msg, code, 0); }
  TApplication app_;
};

TEST_F(AppInstanceTest, NameComesFromTheStringTableInLowerCase) {
  EXPECT_EQ(InstanceName(), "velmora korvane 2013");
}

// The hook also tags the window's GWLP_USERDATA with kAppWindowTag. It answers the query code with
// the reply code and any other code with 0.
TEST_F(AppInstanceTest, HoldsBothMutexesAndAnswersItsMessage) {
  ASSERT_FALSE(IsInstanceRunning(kTestName));
  UINT msg = 0;
  {
    TAppInstance instance(kTestName, app_.Handle());
    msg = instance.UniqueMessage();
    EXPECT_EQ(msg, RegisterWindowMessageW(Widen(kTestName).c_str()));
    EXPECT_NE(instance.Mutex(), nullptr);
    EXPECT_NE(instance.GlobalMutex(), nullptr);
    EXPECT_TRUE(IsInstanceRunning(kTestName));
    EXPECT_EQ(static_cast<uint32_t>(GetWindowLongPtrW(app_.Handle(), GWLP_USERDATA)), kAppWindowTag);

    EXPECT_EQ(static_cast<uint32_t>(Ask(msg, kInstanceQueryCode)), kInstanceReplyCode);
    EXPECT_EQ(Ask(msg, 12345), 0);
    // Everything else still reaches the window's own procedure.
    SetWindowTextW(app_.Handle(), L"Hooked title");
    wchar_t text[64] = {};
    GetWindowTextW(app_.Handle(), text, 64);
    EXPECT_STREQ(text, L"Hooked title");
  }
  // Leaving the block destroys the instance, which releases both mutexes and unhooks the window.
  // The window itself stays alive, and the message then gets 0.
  EXPECT_FALSE(IsInstanceRunning(kTestName));
  EXPECT_EQ(Ask(msg, kInstanceQueryCode), 0) << "the hook is gone";
  EXPECT_TRUE(IsWindow(app_.Handle()));
}

// A destroyed handle and a null handle must both make the constructor throw std::runtime_error
// with exactly this text, and no mutex may remain afterwards.
TEST_F(AppInstanceTest, FailedHookRaisesTheStartUpErrorAndCreatesNoMutex) {
  // A window created and destroyed at once gives a handle that is sure not to name a live window.
  HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  for (HWND window : {gone, static_cast<HWND>(nullptr)}) {
    try {
      TAppInstance instance(kTestName, window);
      ADD_FAILURE() << "hooking a missing window must fail";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "窗口过程赋值出错");
    }
    EXPECT_FALSE(IsInstanceRunning(kTestName));
  }
}

TEST_F(AppInstanceTest, GlobalMutexAloneIsFound) {
  HANDLE global = CreateMutexW(nullptr, FALSE, Widen(std::string("Global\\") + kTestName).c_str());
  ASSERT_NE(global, nullptr);
  EXPECT_TRUE(IsInstanceRunning(kTestName));
  CloseHandle(global);
  EXPECT_FALSE(IsInstanceRunning(kTestName));
}

// The activation code returns 0 both before and after a main form exists. With one set, it shows a
// hidden main window and restores a minimized one, which also clears IsMinimized.
TEST_F(AppInstanceTest, ActivationShowsAndRestoresTheMainWindow) {
  TAppInstance instance(kTestName, app_.Handle());
  EXPECT_EQ(Ask(instance.UniqueMessage(), kInstanceActivateCode), 0) << "no main window yet";

  HWND main = CreateWindowExW(WS_EX_APPWINDOW, L"STATIC", L"main", WS_OVERLAPPEDWINDOW, 10, 10, 300,
                              200, nullptr, nullptr, nullptr, nullptr);
  app_.SetMainFormOnTaskbar(true);
  app_.SetMainForm(main);
  ASSERT_FALSE(IsWindowVisible(main));
  EXPECT_EQ(Ask(instance.UniqueMessage(), kInstanceActivateCode), 0);
  EXPECT_TRUE(IsWindowVisible(main));

  ShowWindow(main, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(main));
  ASSERT_TRUE(app_.IsMinimized());
  Ask(instance.UniqueMessage(), kInstanceActivateCode);
  EXPECT_FALSE(IsIconic(main));
  EXPECT_FALSE(app_.IsMinimized());
  app_.SetMainForm(nullptr);
  DestroyWindow(main);
}

// The first call returns false because no other copy holds the guard, and it leaves the guard in
// AppInstance(). The second call returns true because that guard is now held.
TEST_F(AppInstanceTest, CheckCreatesTheGuardOnlyForTheFirstCopy) {
  // The real instance name is used here, so a running copy of the program would make this test
  // fail.
  ASSERT_FALSE(IsInstanceRunning(InstanceName())) << "no copy of the program may run now";
  EXPECT_FALSE(CheckSingleInstance(app_));
  ASSERT_NE(AppInstance(), nullptr);
  EXPECT_EQ(AppInstance()->Name(), "velmora korvane 2013");
  EXPECT_TRUE(CheckSingleInstance(app_));
  SetAppInstance(nullptr);
  EXPECT_FALSE(IsInstanceRunning(InstanceName()));
}

}  // namespace
