/*
 * Turns the compressed game list into download records. LoadGameList checks that the file exists,
 * inflates it into memory and hands the bytes to ParseGameList, which walks the root's children in
 * order. A missing file, an inflate exception or XML that does not parse each give an empty list
 * rather than an error.
 */
#include "GameList.h"

#include <pugixml.hpp>

#include "Decompress.h"
#include "ReDirFunc.h"

std::unique_ptr<TSoftUpdateDetailList> ParseGameList(const std::string& xml, const TGameListPlaces& places) {
  auto list = std::make_unique<TSoftUpdateDetailList>();
  pugi::xml_document doc;
  // An empty buffer is turned away before pugixml sees it, so it gives the same empty list as a
  // document that fails to load.
  if (xml.empty() || !doc.load_buffer(xml.data(), xml.size())) return list;
  for (const pugi::xml_node game : doc.document_element().children()) {
    // Comments and text between elements are skipped; only element children become records.
    if (game.type() != pugi::node_element) continue;
    const std::string name = game.attribute("name").as_string();
    if (name.empty()) continue;
    TSoftUpdateDetailInfo record;
    record.ScanType = stCustomFile;  // only downloaded, never copied anywhere
    record.FileType = ftDll;
    record.FileName = name;
    record.CreationTime = places.CreationTime;
    record.SavePath = places.SaveFolder;
    record.DestPath = places.SaveFolder;
    // With no "url" attribute, as_string gives "", so the address ends in "/pc-game-database/".
    record.DownLoadUrl = places.SiteBase + "/pc-game-database/" + game.attribute("url").as_string();
    record.Description = game.attribute("description").as_string();
    list->push_back(std::move(record));
  }
  return list;
}

std::unique_ptr<TSoftUpdateDetailList> LoadGameList(const std::string& fileName, const TGameListPlaces& places) {
  if (!RedirFileExists(fileName)) return std::make_unique<TSoftUpdateDetailList>();
  TMemoryStream stream;
  try {
    DecompressFileToStream(fileName, stream);
  } catch (...) {
    return std::make_unique<TSoftUpdateDetailList>();
  }
  return ParseGameList(stream.Bytes(), places);
}
