/*
 * Holds the three scan kinds' fixed data and the window-free rules of their page: the header
 * picture's name and height per language, what each status shows, which buttons a status allows,
 * and reading an error-description file into records with their places in the panel.
 */
#include "ScanKindTable.h"

#include <pugixml.hpp>

#include <cstdlib>

using enum TScanKindStatus;

// Each row's fields follow TScanKindInfo in order; only the EXE row sets the taller French header.
const TScanKindInfo kScanDllInfo{"TFormScanDLL", mftDllFix, ftDll, "Data\\DllError.xml", "ScanDllReport.htm",
                                 "DLLfiles", "ScanDll_Header", "ScanDllLogo", false};
const TScanKindInfo kScanExeInfo{"TFormScanEXE", mftExeFix, ftExe, "Data\\ExeError.xml", "ScanExeReport.htm",
                                 "Exefiles", "ScanExe_Header", "ScanExeLogo", true};
const TScanKindInfo kScanSysInfo{"TFormScanSYS", mftSysFix, ftSys, "Data\\SysError.xml", "ScanSysReport.htm",
                                 "Sysfiles", "ScanSys_Header", "ScanSysLogo", false};

std::string HeaderPictureName(const TScanKindInfo& info, std::string_view languageCode) {
  std::string name = info.HeaderPicture;
  // Example: the DLL page in French gives "ScanDll_Header_FRE"; any other code, such as "eng",
  // keeps the plain name.
  if (languageCode == "fre") return name + "_FRE";
  if (languageCode == "jpn") return name + "_JPN";
  if (languageCode == "tpe") return name + "_TPE";
  return name;
}

bool HeaderPictureHasTexts(std::string_view languageCode) {
  return languageCode == "eng" || languageCode == "fre" || languageCode == "jpn" || languageCode == "tpe";
}

int HeaderBandHeight(const TScanKindInfo& info, std::string_view languageCode) {
  // This gives 120 for every page except the EXE page in French, which gets 130.
  return info.TallerInFrench && languageCode == "fre" ? 130 : 120;
}

TScanKindView ScanKindView(TScanKindStatus status) {
  TScanKindView v;
  switch (status) {
    case ttNone:
      break;
    case ttInit:
      v.InfoSheet = v.WideSheet = true;
      break;
    // Scanning is the only state with the progress bar, so the sheet stays narrow there; InfoSheet
    // is off, so the result list shows.
    case ttScanning:
      v.FoundCount = v.ProgressBar = true;
      break;
    case ttScaned:
      v.WideSheet = v.FoundCount = true;
      break;
    case ttFixing:
      v.InfoSheet = v.WideSheet = v.FixedCount = true;
      break;
  }
  return v;
}

// An empty walk goes back to ttInit, so the description panel returns instead of an empty list.
TScanKindStatus StatusAfterScan(size_t rows) { return rows > 0 ? ttScaned : ttInit; }

bool FixAllAllowed(TScanKindStatus status, uint32_t found) { return status == ttScaned && found > 0; }

// A scan is refused in ttNone and while another scan is running.
bool ScanAllowed(TScanKindStatus status) { return status == ttInit || status == ttScaned || status == ttFixing; }

std::vector<TDllErrorRec> ReadErrorDescriptions(std::string_view xml) {
  std::vector<TDllErrorRec> entries;
  pugi::xml_document doc;
  // A parse failure returns the empty list; a document without a root element also yields none,
  // since its first child is null.
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) return entries;
  const pugi::xml_node root = doc.document_element();
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    TDllErrorRec rec;
    rec.FileName = child.attribute("Name").as_string();
    rec.DownloadUrl = child.attribute("DownloadUrl").as_string();
    // Base 0 lets strtoul read "0x" hex as well as decimal; a missing Color attribute reads as
    // "0", and text that does not parse gives 0.
    rec.crText = static_cast<uint32_t>(std::strtoul(child.attribute("Color").as_string("0"), nullptr, 0));
    entries.push_back(std::move(rec));
  }
  return entries;
}

TEntryPlace ErrorEntryPlace(int panelLeft, int panelTop, int panelWidth, int index) {
  // Example: a panel at (10,20) with width 332 and index 4 gives column 1 and row 1, so the entry
  // goes at (10+16+100, 20+38+24) = (126, 82).
  return {panelLeft + 16 + (panelWidth - 32) / 3 * (index % 3), panelTop + 38 + 24 * (index / 3)};
}
