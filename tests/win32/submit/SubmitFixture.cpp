/*
 * Provides the shared fixture for the submission-page tests. One test server per executable is
 * made on first use and shared by every test. Each fixture writes the shipped English texts and a
 * configuration that points the report service at that server, recreates the process objects, and
 * makes a host window that becomes the application's main form. Pages are opened and freed through
 * the host. The server's stored reports are fetched as tab-separated, percent-encoded lines and
 * decoded back into inputs. Teardown runs in order: the page goes first, then the host, then the
 * process objects.
 */
#include "SubmitFixture.h"

#include <stdexcept>

#include "CommFuncLibs.h"
#include "HttpText.h"
#include "KorvaneClasses.h"
#include "POEdit.h"
#include "POMemo.h"
#include "PNGButton.h"
#include "ProcessObjects.h"
#include "ReDirFunc.h"
#include "ScanTestSupport.h"
#include "TestDir.h"

namespace {

// Each "%XX" becomes the byte with that hex value, so "%3C" gives '<'. A '%' followed by fewer
// than two characters is copied as it is.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  // Starting with one empty piece makes "" give one empty piece and "a\t" give {"a", ""}.
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == separator)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains `from` is not
  // replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TestServer& SubmitServer() {
  // As a function-local static, the server is built on the first call and kept for all tests in
  // the executable.
  static const std::unique_ptr<TestServer> server = std::make_unique<TestServer>();
  return *server;
}

SubmitTest::SubmitTest() {
  const std::string english = ReadTestFile(KORVANE_SOURCE_DIR "/resources/dist/Languages/eng.ini");
  // An empty read is treated as an error, because without the texts every prompt comparison would
  // be meaningless.
  if (english.empty()) throw std::runtime_error("the shipped English texts cannot be read");
  app_.WriteLanguageFile("eng", english);
  // This runs before host_ exists, which is why ClosePage checks for a null host.
  UseService(SubmitServer().Url("Service.asmx?WSDL"), SubmitServer().Url("Service.asmx"));
  host_ = std::make_unique<TMainWindowProbe>();
  application_.SetMainForm(host_->Handle());
}

SubmitTest::~SubmitTest() {
  ClosePage();
  // The main form is cleared before the host is destroyed, so the application never refers to a
  // window that is gone.
  application_.SetMainForm(nullptr);
  host_.reset();
  FreeProcessObjects();
}

void SubmitTest::UseService(const std::string& wsdlUrl, const std::string& submitUrl) {
  // The configuration is read only when the process objects are created, so the page and the
  // objects go before the file is rewritten.
  ClosePage();
  FreeProcessObjects();
  app_.WriteAppConfig("<AppName Text=\"Korvane\"/><SubmitURL Link=\"" + submitUrl + "\"/><SubmitWSDL link=\"" +
                      wsdlUrl + "\"/>");
  CreateProcessObjects();
}

std::string SubmitTest::ServeWsdl(const std::string& name, const std::string& address, const std::string& ns) {
  THttpRequestSpec spec;
  // Starts from the server's own WSDL, replaces its service location with the given address and,
  // when ns is set, replaces the namespace too.
  std::string wsdl = FetchHttpText(SubmitServer().Url("Service.asmx?WSDL"), spec);
  wsdl = ReplaceAll(wsdl, "location=\"" + SubmitServer().Url("Service.asmx") + "\"", "location=\"" + address + "\"");
  if (!ns.empty()) wsdl = ReplaceAll(wsdl, "http://korvane.invalid/ws/", ns);
  if (!SubmitServer().PutFile(name, wsdl)) throw std::runtime_error("cannot put " + name + " on the server");
  return SubmitServer().Url(name);
}

void SubmitTest::UseLibrary(bool present) {
  const std::string path = app_ / ("Data\\" + TKorvane::GetLibFileName());
  // When present is true, an empty library for the running edition is written, and when false the
  // file is deleted through RedirDeleteFile.
  if (present)
    ASSERT_TRUE(WriteTestFile(path, ZlibCompress(LibraryXml({}, GetWindowsEditionName()))));
  else
    RedirDeleteFile(path);
}

TFormSubmit& SubmitTest::ShowPage() {
  ClosePage();
  TFormBase::Excute(*host_, FormClass<TFormSubmit>());
  // Excute opens the page on the host, and FindPage then finds it, where a null result means it
  // was not made.
  page_ = static_cast<TFormSubmit*>(TFormBase::FindPage(*host_, FormClass<TFormSubmit>()));
  if (!page_) throw std::runtime_error("the submission page was not made");
  return *page_;
}

void SubmitTest::ClosePage() {
  if (!host_) return;
  TBaseFunctionList::FreePages(*host_);
  page_ = nullptr;
}

void SubmitTest::Fill(const TSubmitInput& input) {
  page_->DllNameBox().SetText(input.DllName);
  // A read-only edition box, the case when a library is present, keeps its automatic edition.
  if (!page_->OSEditionBox().ReadOnly()) page_->OSEditionBox().SetText(input.OS);
  page_->EmailBox().SetText(input.Email);
  page_->DescriptionBox().SetText(input.Description);
}

void SubmitTest::ClickSubmit() {
  TPNGButton& button = page_->SubmitButton();
  ASSERT_TRUE(button.Visible());
  // The click lands at the centre of the button.
  ClickAt(button, button.Width() / 2, button.Height() / 2);
}

std::vector<TSubmitInput> SubmitTest::StoredReports() {
  THttpRequestSpec spec;
  std::vector<TSubmitInput> reports;
  // The "dll-reports" fault path lists the stored reports, and each non-empty line must split into
  // exactly four fields.
  for (const std::string& line : Split(FetchHttpText(SubmitServer().FaultUrl("dll-reports", ""), spec), '\n')) {
    if (line.empty()) continue;
    const std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() != 4) throw std::runtime_error("unexpected report line: " + line);
    reports.push_back({PercentDecoded(fields[0]), PercentDecoded(fields[1]), PercentDecoded(fields[2]),
                       PercentDecoded(fields[3])});
  }
  return reports;
}

// gtest uses this printer so a failed comparison shows all four fields.
void PrintTo(const TSubmitInput& input, std::ostream* out) {
  *out << "{" << input.DllName << " | " << input.OS << " | " << input.Email << " | " << input.Description << "}";
}
