#pragma once
// The game file page: DLL files that games need, one row each from the game
// list ("Data\GameDll.Dat"), downloaded on request into "DownLoad\Game DLL\"
// below the application folder. At most five downloads run or wait at once;
// further requests queue in click order (TGameDownloadQueue). Nothing is
// installed: a finished row offers to open its folder, and the header links
// to the installation instructions.
//
// Each row is one pooled, resumable task; the pool lives as long as the page,
// so leaving the page stops every download (its partial file stays, and a
// later visit resumes from it). Task reports are raised on the task threads:
// the page copies each report's figures there and posts it to the
// user-interface thread, where reports are applied in the order raised.
#include <memory>
#include <string>
#include <vector>

#include "BaseFrm.h"
#include "GameStatus.h"
#include "Picture.h"
#include "SoftwareUpdateClass.h"
#include "VirtualTreeModel.h"

class TPOPaintBox;
class TPOVirtualTree;
struct TVTPaintInfo;


struct GAMEDLLLANGUAGE {
  std::string Title;
  std::string Description;
  std::string HowToRegister;
};

struct TGameDLLRectRec {
  RECT Header_Logo{16, 16, 80, 80};
  RECT HowToRegister{};
};

class TFormGame : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormGame";

  TFormGame();
  ~TFormGame() override;

  static TMenuFuncType StaticFuncType() { return mftGame; }
  static bool StaticAllowDestroy() { return true; }
  const TFormBaseClass& ClassType() const override;

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void InitStyle() override;
  void AdjustLayout() override;
  void FormDestroy() override;
  virtual void InitFileList();

  // The rows, for the tests and the screenshot: one per game file, BaseID order.
  size_t RowCount() const { return FRows.size(); }
  const TSoftUpdateDetailInfo* Row(size_t baseId) const;
  int DownloadingCount() const { return FQueue.Count(); }
  TPOVirtualTree& FileList() const { return *vdtFiles; }
  // What a click on a row's download button does (start or queue), and on
  // its stop and open-folder buttons.
  void DownloadClick(int64_t baseId);
  void StopClick(int64_t baseId);
  void OpenClick(int64_t baseId);
  void lblHowToRegisterClick();

 protected:
  void FormCreate() override;
  void FormShow() override;

 private:
  struct TReport {
    int64_t BaseID;
    TDownLoadStatus Code;
    int32_t Process;
    double Speed;
    std::string Percentage;
  };
  void MakeControls();
  std::unique_ptr<TSoftUpdateDetailList> LoadGameList();
  std::string GetHeaderImageName() const;
  void AddGameRow(TSoftUpdateDetailInfo* AData, void*& UpdateNode);
  // On a task thread: copies the report and posts it.
  void TaskReport(TThreadUpdateTask* Sender, TDownLoadTask* AData, int32_t ACode);
  // On the user-interface thread, in the order the reports were raised.
  void UpdateGameRow(const TReport& report);
  TSoftUpdateDetailInfo* RowAt(PVirtualNode node) const;
  PVirtualNode NodeAt(int y) const;
  void pnlClientResize();
  void pbHeaderPaint(Gdiplus::Graphics& canvas);
  void pbClientPaint(Gdiplus::Graphics& canvas);
  void vdtFilesDrawNode(const TVTPaintInfo& info);
  void DrawStatusCell(const TVTPaintInfo& info, TSoftUpdateDetailInfo& row);
  void vdtFilesMouseDown(int x, int y);
  void vdtFilesMouseMove(int x, int y);
  void vdtFilesMouseUp(int x, int y);
  void pbHeaderMouseMove(int x, int y);

  RECT m_FilesRect{};
  GAMEDLLLANGUAGE FLanguage;
  TGameDLLRectRec FGameDLLRect;
  TPicture FProcess;
  TPicture FProcessBG;
  TPicture m_png_download;
  TPicture m_png_open;
  TPicture FRowIcon;
  TPicture FHeaderIcon;
  TPicture FHeaderPicture;
  std::unique_ptr<TSoftwareUpdateTaskPool> m_GameDllUpdateManager;
  TGameDownloadQueue FQueue;
  std::vector<PVirtualNode> FRows;  // by BaseID
  // Reports posted after the page went find it gone. The task threads read
  // only the token, which is set before any task starts and never changes.
  std::shared_ptr<TFormGame*> FAlive;
  std::weak_ptr<TFormGame*> FAliveToken;

  TWindow* pnlHeader = nullptr;
  TPOPaintBox* pbHeader = nullptr;
  TWindow* pnlSplitter = nullptr;
  TWindow* pnlClient = nullptr;
  TPOPaintBox* pbClient = nullptr;
  TPOVirtualTree* vdtFiles = nullptr;
};
