#pragma once
// What the submission page tests share: the program's process objects in a
// test application folder (the shipped English texts, a configuration whose
// report service is korvane-server on loopback), a host window showing the
// page, and the reports the server stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "GdiplusSession.h"
#include "PromptRecorder.h"
#include "SubmitFrm.h"
#include "TestAppFolder.h"
#include "TestServer.h"
#include "UiThread.h"
#include "WindowDriver.h"

// The server of this executable, started on first use.
TestServer& SubmitServer();

class SubmitTest : public ::testing::Test {
 protected:
  SubmitTest();
  ~SubmitTest() override;

  // Configures the service (the process objects are made again to read it).
  void UseService(const std::string& wsdlUrl, const std::string& submitUrl);
  // A WSDL document served by the test server at "/<name>": the server's own,
  // with its port's address replaced and its namespace, when given, too.
  std::string ServeWsdl(const std::string& name, const std::string& address, const std::string& ns = "");
  // The running edition's library exists, or not.
  void UseLibrary(bool present);

  TFormSubmit& ShowPage();
  void ClosePage();
  void Fill(const TSubmitInput& input);
  // Clicks the send button as a user would; returns when its work is done.
  void ClickSubmit();

  // The reports the server stored, oldest first.
  static std::vector<TSubmitInput> StoredReports();

  TestAppFolder app_;
  GdiplusSession gdiplus_;
  TUiDispatcher ui_;
  PromptRecorder prompts_;
  TApplication application_;
  std::unique_ptr<TMainWindowProbe> host_;
  TFormSubmit* page_ = nullptr;
};

void PrintTo(const TSubmitInput& input, std::ostream* out);
