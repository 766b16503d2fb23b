#pragma once
// A page area of the main window's size in a test host, with the
// process-wide objects made from the test's configuration and English texts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "BaseFrm.h"
#include "ProcessObjects.h"
#include "TestAppFolder.h"
#include "WindowDriver.h"

class PageAreaTest : public ::testing::Test, protected WindowTestBase {
 protected:
  // The "Application" element's children and eng.ini; call from SetUp.
  void MakeArea(const std::string& appConfig, const std::string& english) {
    ASSERT_TRUE(folder_.WriteAppConfig(appConfig));
    ASSERT_TRUE(folder_.WriteLanguageFile("eng", english));
    CreateProcessObjects();
    area_ = host_->Make<TWindow>();
    area_->SetBounds(0, 0, 742, 573);
  }
  void TearDown() override {
    host_.reset();
    FreeProcessObjects();
  }
  // Switches the area to the page of that kind, as the side menu does.
  template <class T>
  T& OpenPage(TMenuFuncType kind) {
    BaseFunctionList().Execute(kind, *area_);
    auto* page = dynamic_cast<T*>(TFormBase::CurrentPage());
    if (!page) throw std::runtime_error("no page of that kind");
    return *page;
  }

  TestAppFolder folder_;
  TWindow* area_ = nullptr;
};
