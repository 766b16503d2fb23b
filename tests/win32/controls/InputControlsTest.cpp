/*
 * Drives the text, number, list, combo and date-time input controls through window messages and
 * checks what each one reports back. Each test makes its control as a child of host_, sets its
 * bounds, and then feeds input in one of two ways: through Type, which sends one WM_CHAR per
 * character, or through the driver's PressKey and ClickAt. It then reads the result back through
 * the control's getters and event handlers. Drawing is checked by rendering into bitmaps or by
 * sending WM_PRINTCLIENT.
 */
#include <gtest/gtest.h>

#include <string>

#include "DateTimeUtil.h"
#include "POComboBox.h"
#include "PODateTimePicker.h"
#include "POEdit.h"
#include "POListBox.h"
#include "POMemo.h"
#include "POSpinEdit.h"
#include "WindowDriver.h"

namespace {

// The fixture mixes gtest with WindowTestBase, which supplies host_, the parent window of every
// control made here.
class InputControlsTest : public ::testing::Test, protected WindowTestBase {};

// Sends one WM_CHAR per UTF-16 unit with lParam 1, a repeat count of one, so each character
// arrives as its own keystroke. It targets w.Handle(), so edit tests pass Field(), the inner
// window, rather than the frame.
void Type(TWindow& w, const std::wstring& text) {
  for (wchar_t c : text) SendMessageW(w.Handle(), WM_CHAR, c, 1);
}

TEST_F(InputControlsTest, EditReportsTypedTextAndEnter) {
  auto* edit = host_->Make<TPOEdit>();
  edit->SetBounds(10, 10, 200, 24);
  int changes = 0;
  int returns = 0;
  edit->OnChange = [&](TWindow&) { ++changes; };
  edit->OnReturn = [&](TWindow&) { ++returns; };
  Type(edit->Field(), L"kernel32.dll");
  EXPECT_EQ(edit->Text(), "kernel32.dll");
  // OnChange fires once per keystroke, not once per Type call: the 12 typed characters give 12
  // events.
  EXPECT_EQ(changes, 12);
  PressKey(edit->Field(), VK_RETURN);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(edit->Text(), "kernel32.dll");  // no line break in a single-line box

  // A non-ASCII text must survive the round trip through SetText and Text, which both work on
  // narrow strings.
  edit->SetText("日本語");
  EXPECT_EQ(edit->Text(), "日本語");
  edit->SetReadOnly(true);
  // Once read-only, typed characters leave the text as it was.
  Type(edit->Field(), L"x");
  EXPECT_EQ(edit->Text(), "日本語");

  // The field lies inside the frame; without the frame it fills the box.
  EXPECT_GT(edit->Field().Left(), 0);
  edit->SetFramed(false);
  EXPECT_EQ(edit->Field().Left(), 0);
  EXPECT_EQ(edit->Field().Width(), edit->Width());
}

TEST_F(InputControlsTest, TextSetBeforeTheWindowExistsIsKept) {
  // Here the edit exists only as an object. Adopt takes it out of the unique_ptr and returns the
  // raw pointer, and the window appears only with CreateHandle, so the object must hold the text
  // until then.
  auto edit = std::make_unique<TPOEdit>();
  edit->SetText("early");
  TWindow* placed = host_->Adopt(std::move(edit));
  placed->CreateHandle(host_.get());
  EXPECT_EQ(static_cast<TPOEdit*>(placed)->Text(), "early");
}

TEST_F(InputControlsTest, MemoKeepsLines) {
  auto* memo = host_->Make<TPOMemo>();
  memo->SetBounds(0, 0, 300, 100);
  // The empty middle line must survive; dropping empty lines would leave two lines instead of
  // three.
  memo->SetLines({"first", "", "third"});
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"first", "", "third"}));
  memo->SetText("");
  // In a multi-line field a typed carriage return acts as Enter and splits the text into two
  // lines.
  Type(memo->Field(), L"a\rb");
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(InputControlsTest, SpinEditStaysInRangeByArrowsKeysWheelAndTyping) {
  auto* spin = host_->Make<TPOSpinEdit>();
  spin->SetBounds(0, 0, 60, 22);
  spin->SetRange(1, 365);
  spin->SetValue(3);
  std::vector<int> seen;
  spin->OnChange = [&](TWindow&) { seen.push_back(spin->Value()); };
  // This x is the middle of the arrow column, kButtonWidth / 2 left of the right edge. With a
  // height of 22, y 3 lands on the upper arrow and y 19 on the lower one.
  const int arrows = spin->Width() - TPOSpinEdit::kButtonWidth / 2;
  ClickAt(*spin, arrows, 3);    // up
  ClickAt(*spin, arrows, 19);   // down
  ClickAt(*spin, arrows, 19);   // down
  // Starting from 3, up gives 4 and the two downs give 3 and 2, one event each, in order.
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2}));
  ClickAt(*spin, 10, 10);  // the number itself changes nothing
  EXPECT_EQ(spin->Value(), 2);
  PressKey(*spin, VK_DOWN);
  PressKey(*spin, VK_DOWN);  // already at the minimum: no event
  EXPECT_EQ(spin->Value(), 1);
  // Four events in all: 4, 3 and 2 from the clicks and 1 from the first Down.
  EXPECT_EQ(seen.size(), 4u);
  PressKey(*spin, VK_END);
  EXPECT_EQ(spin->Value(), 365);
  // Two wheel notches toward the user. The negative delta is cast to WORD so it fits the high word
  // of wParam, and each notch steps once, from 365 to 363.
  SendMessageW(spin->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
  EXPECT_EQ(spin->Value(), 363);

  spin->SetMaxLength(3);
  Type(*spin, L"9999");  // the fourth digit is ignored
  EXPECT_EQ(spin->Text(), "999");
  // Return commits the text. 999 is above the maximum of 365 set by SetRange, so the value is
  // clamped to it rather than refused.
  PressKey(*spin, VK_RETURN);
  EXPECT_EQ(spin->Value(), 365);  // clamped
  // Three backspaces erase all three digits before Return commits.
  Type(*spin, L"\b\b\b");
  PressKey(*spin, VK_RETURN);
  EXPECT_EQ(spin->Value(), 365);  // nothing typed: the value stays
  spin->SetReadOnly(true);
  Type(*spin, L"5");
  EXPECT_EQ(spin->Text(), "365");
}

TEST_F(InputControlsTest, ListBoxSelectsByClickAndKeepsObjects) {
  auto* list = host_->Make<TPOListBox>();
  list->SetBounds(0, 0, 200, 100);
  // With 20-pixel rows, y 45 (2 * 20 + 5) falls in row 2 and y 25 in row 1. Each item's object is
  // its index times 10, so item 2 holds 20.
  list->SetItemHeight(20);
  for (int i = 0; i < 10; ++i) list->AddItem("Task " + std::to_string(i), i * 10);
  int changes = 0;
  list->OnChange = [&](TWindow&) { ++changes; };
  ClickAt(*list, 50, 2 * 20 + 5);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(*list->Object<int>(2), 20);
  EXPECT_EQ(list->ItemAtPos(50, 25), 1);
  // Deleting item 0 moves the rest up together with their objects. Asking for the int stored at 0
  // as a std::string gives nullptr, so Object checks the stored type rather than casting blindly.
  list->Delete(0);
  EXPECT_EQ(list->Item(0).Text, "Task 1");
  EXPECT_EQ(list->Object<std::string>(0), nullptr);
  list->Clear();
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(InputControlsTest, ListBoxItemsAreDrawnByThePage) {
  auto* list = host_->Make<TPOListBox>();
  list->SetBounds(0, 0, 200, 100);
  list->AddItem("a");
  list->AddItem("b");
  std::vector<int> drawn;
  list->OnDrawItem = [&](TPOListBox&, const TListDrawInfo& info) { drawn.push_back(info.Index); };
  // The list draws when it paints; printing makes it paint without a screen.
  HDC dc = GetDC(list->Handle());
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, 200, 100);
  HGDIOBJ old = SelectObject(mem, bmp);
  SendMessageW(list->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
  // The old bitmap goes back into the memory DC before the new one is deleted, because GDI cannot
  // delete a bitmap that is still selected into a DC.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(list->Handle(), dc);
  // OnDrawItem runs once per item, in order.
  EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
}

TEST_F(InputControlsTest, ComboBoxChangesByKeyboard) {
  auto* combo = host_->Make<TPOComboBox>();
  combo->SetItems({"Daily", "Weekly", "Monthly"});
  combo->SetItemIndex(0);
  int changes = 0;
  combo->OnChange = [&](TWindow&) { ++changes; };
  // Down moves to the next item, so OnChange fires once and Text follows the new index.
  PressKey(*combo, VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "Weekly");
  EXPECT_EQ(changes, 1);
  combo->SetItemIndex(2);  // by the program: no event
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo->Text(), "Monthly");
}

TEST_F(InputControlsTest, TimePickerKeepsTheTime) {
  auto* picker = host_->Make<TPODateTimePicker>(TPODateTimePicker::dtkTime);
  picker->SetFormat("HH:mm:ss");
  const TDateTime t = EncodeDateTime(2013, 7, 4, 21, 5, 30, 0);
  picker->SetDateTime(t);
  int y, mo, d, h, mi, s, ms;
  // Packing year, month and day into one number, and hours, minutes and seconds into another, lets
  // one comparison check three fields. The date must come back too, even from a time-only picker.
  DecodeDateTime(picker->DateTime(), y, mo, d, h, mi, s, ms);
  EXPECT_EQ(y * 10000 + mo * 100 + d, 20130704);
  EXPECT_EQ(h * 10000 + mi * 100 + s, 210530);
}

}  // namespace

namespace {

TEST_F(InputControlsTest, FrameGoesAllAroundTheBoxAndShowsTheFocus) {
  auto* edit = host_->Make<TPOEdit>();
  edit->SetBounds(10, 10, 250, 24);
  auto bitmap = edit->RenderToBitmap();
  // With a height of 24 and a width of 250, row 0 is the top border, row 23 the bottom and column
  // 249 the right. The border sample must differ from the white inside, which is read at row 1.
  const TColor border = PixelAt(*bitmap, 100, 0);
  EXPECT_NE(border, 0xFFFFFFu);
  EXPECT_EQ(PixelAt(*bitmap, 100, 23), border);  // bottom
  EXPECT_EQ(PixelAt(*bitmap, 249, 12), border);  // right
  EXPECT_EQ(PixelAt(*bitmap, 100, 1), 0xFFFFFFu);
  edit->Field().SetFocus();
  // Focusing the inner field must recolour the frame, as a fresh rendering shows.
  EXPECT_NE(RenderedPixel(*edit, 100, 0), border);
}

}  // namespace
