#pragma once
// The system tools page (kind mftMsTools): fourteen Windows maintenance tools
// as a two-column grid of icons, each with a title and a description.
// Clicking an icon starts the tool; a tool whose program is missing shows a
// message instead. Which program starts, and how, is decided in ToolStart
// and carried out in ToolRun; the grid's geometry lives in ToolGrid.
//
// User-interface thread only. A started program is waited for in two cases,
// as the tool table says: the backup centre of Vista and 7 blocks the page
// until it ends, and programs run directly are waited for with window
// messages processed.
#include <memory>
#include <string>
#include <vector>

#include "BaseFrm.h"
#include "Picture.h"
#include "ToolGrid.h"
#include "ToolTable.h"

class TPOPaintBox;

struct TToolLanguageRec {
  std::string msgFileLose;  // one %s: the path
  std::string lblTitle_Caption;
  std::string lblDescription1_Caption;
  std::string lblDescription2_Caption;
  std::string lblWinUpdate_Title, lblWinUpdate_Description;
  std::string lblWinSecurity_Title, lblWinSecurity_Description;
  std::string lblIEClean_Title, lblIEClean_Description;
  std::string lblSysBackup_Title, lblSysBackup_Description;
  std::string lblSysRestore_Title, lblSysRestore_Description;
  std::string lblUninstall_Title, lblUninstall_Description;
  std::string lblSysInfo_Title, lblSysInfo_Description;
  std::string lblSysConfig_Title, lblSysConfig_Description;
  std::string lblComputeMgr_Title, lblComputeMgr_Description;
  std::string lblDiskClean_Title, lblDiskClean_Description;
  std::string lblDiskDfrg_Title, lblDiskDfrg_Description;
  std::string lblRegedit_Title, lblRegedit_Description;
  std::string lblServices_Title, lblServices_Description;
  std::string lblgpEdit_Title, lblgpEdit_Description;
};

// One grid cell, made when the page is shown.
struct TToolDrawItem {
  TToolType ToolType = ttNone;
  TPicture Picture;
  TToolCell Cell;
};

class TFormTool : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormTool";
  static TMenuFuncType StaticFuncType() { return mftMsTools; }
  static bool StaticAllowDestroy() { return true; }
  const TFormBaseClass& ClassType() const override { return FormClass<TFormTool>(); }

  void ApplyLanguage(TPOMultiLanguage& Sender) override;

  // The tool whose icon holds the point of the client paint box, else ttNone.
  TToolType ToolAtPoint(int x, int y) const;
  // Starts the tool as the tool table and the running Windows say.
  void RunTool(TToolType tool);

  const TToolLanguageRec& ToolLanguage() const { return FToolLanguage; }
  const std::vector<TToolDrawItem>& ToolDrawList() const { return FToolDrawList; }
  // The grid's surface, for the page's tests.
  TPOPaintBox& ClientBox() const { return *pbClient; }
  // A tool's title and description texts.
  const std::string& ToolTitle(TToolType tool) const;
  const std::string& ToolDescription(TToolType tool) const;

 protected:
  void FormCreate() override;
  void FormShow() override;

 private:
  void MakeControls();
  void BuildToolList();
  void pbHeaderPaint(Gdiplus::Graphics& canvas);
  void pnlHeaderResize();
  void pbClientPaint(Gdiplus::Graphics& canvas);
  void pbClientMouseMove(int x, int y);
  void pbClientMouseUp(TMouseButton button, int x, int y);

  std::vector<TToolDrawItem> FToolDrawList;
  TToolLanguageRec FToolLanguage;
  TPicture FHeaderLogo;
  RECT FHeader_Logo{};
  RECT FHeader_Title{};
  RECT FHeader_Description{};
  TWindow* pnlTool = nullptr;
  TWindow* pnlHeader = nullptr;
  TPOPaintBox* pbHeader = nullptr;
  TWindow* pnlSplitter = nullptr;
  TWindow* pnlClient = nullptr;
  TPOPaintBox* pbClient = nullptr;
};
