// The cache GPX reader on top of the streaming scanner: a stack of open
// elements over the Groundspeak element names, collecting each waypoint's
// texts and handing the waypoint over when it ends. Built for pocket queries
// of tens of thousands of caches: memory stays the same whatever the size.
//
// The cache name is the groundspeak:name directly inside groundspeak:cache
// (never a travel bug's name), else the waypoint's own desc. Texts are UTF-8
// with entities decoded.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "field/fast_xml.h"

namespace zelkor {

struct TFastWaypoint {
  std::string Lat, Lon;  // the wpt attributes as written
  std::string Time, Name, Desc, Url, UrlName, Sym, Type;
  // Empties every text except Time, which a waypoint without a time element
  // keeps from the one before.
  void Clear();
};

// The element stack over a table of known names; a derived reader gives the
// table and acts on starts, ends, attributes and texts.
class TFastGPX : public TFastXmlHandler {
 public:
  static constexpr int32_t kMaxDepth = 63;
  static constexpr int32_t kUnknownElement = -1;

  std::function<void(const TFastWaypoint&)> OnWaypoint;
  std::function<bool(int32_t percent)> OnProgress;  // false stops the load

  // True when read to the end, false when OnProgress stopped it. Throws
  // FileException for a file that cannot be read; a handler's exception
  // passes on.
  bool LoadFromFile(const std::filesystem::path& file);
  bool LoadFromText(std::string_view text);
  // After a load read to its end: the document's root element closed and
  // nothing was cut off (TFastXML::DocumentComplete). A file cut off inside
  // a waypoint or before its last end tag is not complete, though every
  // waypoint before the cut was reported.
  bool DocumentComplete() const { return complete_; }
  // What went on after the root element's end (TFastXML::TrailingContent).
  const std::string& TrailingContent() const { return trailing_; }
  // The encoding declared that the reader does not read, when the document
  // needs it (TFastXML::UnreadEncoding): its texts are then no texts.
  const std::string& UnreadEncoding() const { return unread_; }
  // The bytes its declared 8-bit code page leaves undefined
  // (TFastXML::UndefinedBytes).
  const TUndefinedBytes& UndefinedBytes() const { return undefined_; }

  // The 1-based number of the name in the table, kUnknownElement when absent.
  int32_t IndexOfName(std::string_view name) const;

 protected:
  virtual int32_t GetNameCount() const = 0;
  virtual std::string_view GetName(int32_t index) const = 0;
  virtual void StartElement(int32_t number) = 0;
  virtual void EndElement(int32_t number) = 0;
  virtual void HandleAttribute(std::string_view name, std::string_view value) = 0;
  virtual void HandleText(std::string_view text) = 0;

  // The element n levels below the top (0: the top); kUnknownElement beyond
  // the bottom.
  int32_t Element(int32_t below_top) const;

 private:
  void XmlTag(std::string_view name) final;
  void XmlAttribute(std::string_view name, std::string_view value) final;
  void XmlText(std::string_view text) final;
  bool XmlProgress(int32_t percent) final;
  void Reset();

  std::array<int32_t, kMaxDepth + 1> stack_{};
  int32_t depth_ = 0;
  // Start tags beyond kMaxDepth: their ends pop nothing off the real stack.
  int64_t overflow_ = 0;
  bool complete_ = false;
  std::string trailing_;
  std::string unread_;
  TUndefinedBytes undefined_;
};

class TFastGroundspeakGPX : public TFastGPX {
 public:
  enum ElementNumber : int32_t {
    kDesc = 4,
    kGpx = 6,
    kCache = 9,
    kGroundspeakName = 20,
    kName = 31,
    kSym = 32,
    kTime = 33,
    kType = 34,
    kUrl = 35,
    kUrlName = 36,
    kWpt = 37,
  };

  // A gpx element was met: the file is GPX, even one without waypoints.
  bool SawGpx() const { return saw_gpx_; }

 protected:
  int32_t GetNameCount() const override;
  std::string_view GetName(int32_t index) const override;
  void StartElement(int32_t number) override;
  void EndElement(int32_t number) override;
  void HandleAttribute(std::string_view name, std::string_view value) override;
  void HandleText(std::string_view text) override;

 private:
  TFastWaypoint waypoint_;
  bool saw_gpx_ = false;
  bool has_cache_name_ = false;
};

// The 37 element names, sorted in byte order (so the number is a search).
extern const std::array<std::string_view, 37> GPXElementNames;

// Loads a Groundspeak GPX file and forwards its waypoints and progress to the
// events that are set. Same results and errors as TFastGPX::LoadFromFile.
struct TInfoList {
  std::function<void(const TFastWaypoint&)> OnWaypoint;
  std::function<bool(int32_t percent)> OnProgress;
  // Set by LoadFromFile: the file held a gpx element, and it was whole (its
  // root element closed, nothing cut off by its end).
  bool IsGpx = false;
  bool IsComplete = false;
  // What went on after the end of the gpx element; empty when nothing did.
  std::string Trailing;
  // The encoding the file declares and the reader does not read, when the
  // file needs it; empty otherwise.
  std::string UnreadEncoding;
  // The bytes the file's declared code page leaves undefined, read as U+FFFD.
  TUndefinedBytes UndefinedBytes;
  bool LoadFromFile(const std::filesystem::path& file);
};

}  // namespace zelkor
