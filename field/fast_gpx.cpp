/*
 * Turns the scanner's stream of tags, attributes and texts into waypoints. The base class keeps
 * the open elements as numbers on a stack, and the Groundspeak reader asks that stack where a text
 * stands before storing it. One waypoint buffer is filled between the start and end of a wpt and
 * passed to OnWaypoint by reference, so a receiver must copy what it wants to keep. TInfoList runs
 * a fresh reader for each load and copies out its findings.
 */
#include "field/fast_gpx.h"

#include <algorithm>

namespace zelkor {

// The position plus 1 is the element's number, and ElementNumber repeats those numbers by hand:
// "desc" at index 3 is kDesc = 4. A name inserted here shifts all the later ones, so the enum must
// change with it.
const std::array<std::string_view, 37> GPXElementNames = {
    "?xml",
    "author",
    "bounds",
    "desc",
    "email",
    "gpx",
    "groundspeak:attribute",
    "groundspeak:attributes",
    "groundspeak:cache",
    "groundspeak:container",
    "groundspeak:country",
    "groundspeak:date",
    "groundspeak:difficulty",
    "groundspeak:encoded_hints",
    "groundspeak:finder",
    "groundspeak:log",
    "groundspeak:log_wpt",
    "groundspeak:logs",
    "groundspeak:long_description",
    "groundspeak:name",
    "groundspeak:owner",
    "groundspeak:placed_by",
    "groundspeak:short_description",
    "groundspeak:state",
    "groundspeak:terrain",
    "groundspeak:text",
    "groundspeak:travelbug",
    "groundspeak:travelbugs",
    "groundspeak:type",
    "keywords",
    "name",
    "sym",
    "time",
    "type",
    "url",
    "urlname",
    "wpt",
};

namespace {

// Texts keep no white space at their ends: a code or name with a line break
// after it would never be found again.
std::string_view TrimXmlSpace(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void TFastWaypoint::Clear() {
  Lat.clear();
  Lon.clear();
  Name.clear();
  Desc.clear();
  Url.clear();
  UrlName.clear();
  Sym.clear();
  Type.clear();
}

void TFastGPX::Reset() {
  // -2 marks a free slot. It differs from kUnknownElement, so no number from IndexOfName can match
  // it.
  stack_.fill(-2);
  stack_[0] = kUnknownElement;
  depth_ = 0;
  overflow_ = 0;
  complete_ = false;
}

bool TFastGPX::LoadFromFile(const std::filesystem::path& file) {
  Reset();
  TFastXML xml;
  const bool read = xml.Parse(file, *this);
  // The scanner lives only for this call, so its findings are copied out, also when OnProgress
  // stopped the load.
  complete_ = xml.DocumentComplete();
  trailing_ = xml.TrailingContent();
  unread_ = xml.UnreadEncoding();
  undefined_ = xml.UndefinedBytes();
  return read;
}

bool TFastGPX::LoadFromText(std::string_view text) {
  Reset();
  TFastXML xml;
  const bool read = xml.ParseText(text, *this);
  complete_ = xml.DocumentComplete();
  trailing_ = xml.TrailingContent();
  unread_ = xml.UnreadEncoding();
  undefined_ = xml.UndefinedBytes();
  return read;
}

int32_t TFastGPX::IndexOfName(std::string_view name) const {
  // Linear over the derived table: it is small and need not be sorted.
  const int32_t count = GetNameCount();
  for (int32_t i = 0; i < count; ++i)
    if (GetName(i) == name) return i + 1;
  return kUnknownElement;
}

int32_t TFastGPX::Element(int32_t below_top) const {
  // Slot 0 is never an open element. With gpx, wpt and name open, depth_ is 3: Element(0) is name,
  // Element(1) wpt, Element(2) gpx and Element(3) unknown.
  const int32_t i = depth_ - below_top;
  return i >= 1 ? stack_[static_cast<size_t>(i)] : kUnknownElement;
}

void TFastGPX::XmlTag(std::string_view name) {
  if (name.empty() || name[0] != '/') {
    if (depth_ >= kMaxDepth) {
      ++overflow_;
      return;
    }
    const int32_t number = IndexOfName(name);
    // Pushed before StartElement, so that the handler already sees the new element as Element(0).
    stack_[static_cast<size_t>(++depth_)] = number;
    StartElement(number);
    return;
  }
  // The innermost elements end first, so the uncounted depth is worked off before the real stack
  // is popped. With 64 elements open, the first end tag only brings overflow_ back to 0.
  if (overflow_ > 0) {
    --overflow_;
    return;
  }
  if (depth_ == 0) return;
  const int32_t number = IndexOfName(name.substr(1));
  // Called before the pop, while the element is still on top. An end tag with another name pops
  // the top without EndElement; unknown names share one number and so match each other.
  if (stack_[static_cast<size_t>(depth_)] == number) EndElement(number);
  stack_[static_cast<size_t>(depth_--)] = -2;
}

void TFastGPX::XmlAttribute(std::string_view name, std::string_view value) {
  // Below kMaxDepth the top of the stack is no longer the element being read, and its attributes
  // would be credited to the wrong one.
  if (overflow_ == 0) HandleAttribute(name, value);
}

void TFastGPX::XmlText(std::string_view text) {
  if (overflow_ == 0) HandleText(TrimXmlSpace(text));
}

bool TFastGPX::XmlProgress(int32_t percent) { return OnProgress ? OnProgress(percent) : true; }

int32_t TFastGroundspeakGPX::GetNameCount() const { return static_cast<int32_t>(GPXElementNames.size()); }

std::string_view TFastGroundspeakGPX::GetName(int32_t index) const {
  return GPXElementNames[static_cast<size_t>(index)];
}

void TFastGroundspeakGPX::StartElement(int32_t number) {
  if (number == kGpx) saw_gpx_ = true;
  if (number == kWpt) {
    waypoint_.Clear();
    has_cache_name_ = false;
  }
}

void TFastGroundspeakGPX::EndElement(int32_t number) {
  // Only a matching end tag hands the waypoint over; one cut off by the end of the file is not
  // reported.
  if (number == kWpt && OnWaypoint) OnWaypoint(waypoint_);
}

void TFastGroundspeakGPX::HandleAttribute(std::string_view name, std::string_view value) {
  if (Element(0) != kWpt) return;
  if (name == "lat") waypoint_.Lat = TrimXmlSpace(value);
  if (name == "lon") waypoint_.Lon = TrimXmlSpace(value);
}

void TFastGroundspeakGPX::HandleText(std::string_view text) {
  const int32_t top = Element(0);
  if (Element(1) == kWpt) {
    switch (top) {
      case kDesc:
        // The cache's own name wins in either order: a desc that comes later is skipped here, one
        // that came earlier is overwritten below.
        if (!has_cache_name_) waypoint_.Desc = text;
        return;
      case kName: waypoint_.Name = text; return;
      case kSym: waypoint_.Sym = text; return;
      case kTime: waypoint_.Time = text; return;
      case kType: waypoint_.Type = text; return;
      case kUrl: waypoint_.Url = text; return;
      case kUrlName: waypoint_.UrlName = text; return;
      default: return;
    }
  }
  // Only the cache's own name: a travel bug's groundspeak:name sits inside
  // groundspeak:travelbug.
  if (top == kGroundspeakName && Element(1) == kCache && Element(2) == kWpt) {
    waypoint_.Desc = text;
    has_cache_name_ = true;
  }
}

bool TInfoList::LoadFromFile(const std::filesystem::path& file) {
  TFastGroundspeakGPX reader;
  reader.OnWaypoint = OnWaypoint;
  reader.OnProgress = OnProgress;
  // Emptied before the load, so that an exception does not leave the findings of the previous file
  // standing.
  IsGpx = false;
  IsComplete = false;
  Trailing.clear();
  UnreadEncoding.clear();
  UndefinedBytes = {};
  const bool completed = reader.LoadFromFile(file);
  IsGpx = reader.SawGpx();
  IsComplete = reader.DocumentComplete();
  Trailing = reader.TrailingContent();
  UnreadEncoding = reader.UnreadEncoding();
  UndefinedBytes = reader.UndefinedBytes();
  return completed;
}

}  // namespace zelkor
