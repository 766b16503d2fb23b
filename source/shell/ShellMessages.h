#pragma once
// The main window's messages: pages reach it only through these.
#include <windows.h>

// WParam 0: hide (LParam 0) or show the side-menu column.
// WParam 1: disable (LParam 0) or enable the side-menu column and the toolbar.
constexpr UINT WM_MAINMENU_STATE = WM_USER + 1001;
// LParam 0: select the home page; LParam 1: the submission page. WParam is not read.
constexpr UINT WM_MANAGER_COMMAND = WM_USER + 1003;
// WParam: a page kind 1..18 (TMenuFuncType) to select.
constexpr UINT WM_GOTO_PAGE = WM_USER + 1006;
