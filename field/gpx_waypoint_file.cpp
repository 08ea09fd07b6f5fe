#include "field/gpx_waypoint_file.h"

#include <pugixml.hpp>

#include <cstring>

#include "framework/mixed_utf8.h"
#include "field/fast_xml.h"
#include "field/gpx_reading_texts.h"
#include "field/waypoint_file_text.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

constexpr char kGpxNamespace[] = "http://www.topografix.com/GPX/1/1";
constexpr char kGpxSchema[] = "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd";
constexpr char kXsiNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kGpxxNamespace[] = "http://www.garmin.com/xmlschemas/GpxExtensions/v3";
constexpr char kGpxxSchema[] =
    "http://www.garmin.com/xmlschemas/GpxExtensions/v3 http://www.garmin.com/xmlschemas/GpxExtensionsv3.xsd";

void Attribute(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_attribute(name).set_value(value.c_str());
}

void TextChild(pugi::xml_node node, const char* name, const std::string& text) {
  node.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
}

void AppendWaypoint(pugi::xml_node gpx, const TWaypoint& point) {
  pugi::xml_node wpt = gpx.append_child("wpt");
  Attribute(wpt, "lat", FormatFixed(point.Latitude, 6));
  Attribute(wpt, "lon", FormatFixed(point.Longitude, 6));
  TextChild(wpt, "time", "2006-08-16T20:24:55Z");
  TextChild(wpt, "name", Utf16ToUtf8(NameOnOneLine(point.Name)));
  TextChild(wpt, "sym", "Waypoint");
  pugi::xml_node extension = wpt.append_child("extensions").append_child("gpxx:WaypointExtension");
  Attribute(extension, "xmlns:gpxx", kGpxxNamespace);
  Attribute(extension, "xmlns:xsi", kXsiNamespace);
  Attribute(extension, "xsi:schemaLocation", kGpxxSchema);
  TextChild(extension, "gpxx:DisplayMode", "SymbolAndName");
}

// Collects pugixml's output, with CR LF line ends like the other files.
struct CrLfWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override {
    for (const char* c = static_cast<const char*>(data); size > 0; ++c, --size) {
      if (*c == '\n') text += '\r';
      text += *c;
    }
  }
};

// lat and lon as written by other programs: "." or "," as decimal separator.
double CoordinateAttribute(const pugi::xml_node& wpt, const char* name) {
  std::string value = wpt.attribute(name).value();
  for (char& c : value)
    if (c == ',') c = '.';
  return ParseFileNumber(value).value_or(0.0);
}

// The character data directly inside an element (text and CDATA parts).
std::string ElementText(const pugi::xml_node& element) {
  std::string text;
  for (pugi::xml_node part : element.children()) {
    if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) text += part.value();
  }
  return text;
}

// pugixml drops text outside the root element; as a fragment it keeps it.
bool HasTopLevelText(std::string_view text) {
  pugi::xml_document fragment;
  fragment.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment);
  for (pugi::xml_node node : fragment.children()) {
    const bool is_text = node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
    if (is_text && std::string_view(node.value()).find_first_not_of(" \t\r\n") != std::string_view::npos) return true;
  }
  return false;
}

// Only the scan's verdict on the document is wanted.
struct TIgnoredXml final : TFastXmlHandler {
  void XmlTag(std::string_view) override {}
  void XmlAttribute(std::string_view, std::string_view) override {}
  void XmlText(std::string_view) override {}
};

// Why a document that pugixml read is still no whole GPX file, by the rule
// the log book's reader keeps (TFastXML): something after the root element's
// end other than comments, processing instructions and white space, or an
// end inside a character (UTF-16 cut at an odd byte); empty when neither.
std::string IncompleteDocument(std::string_view text) {
  // The scanner reads UTF-8, UTF-16 and 8-bit text; UTF-32, which pugixml
  // reads too, it is handed as UTF-8.
  std::string utf8;
  for (const std::string_view start : {std::string_view("\xFF\xFE\0\0", 4), std::string_view("\0\0\xFE\xFF", 4),
                                       std::string_view("<\0\0\0", 4), std::string_view("\0\0\0<", 4)}) {
    if (text.starts_with(start)) {
      utf8 = Utf16ToUtf8(DecodeTextBytes(text));
      text = utf8;
      break;
    }
  }
  TFastXML scan;
  TIgnoredXml ignored;
  scan.ParseText(text, ignored);
  if (!scan.TrailingContent().empty())
    return "the document goes on after its end: " + Utf16ToUtf8(XmlTrailingText(scan.TrailingContent()));
  if (!scan.DocumentComplete()) return "the document is cut off before its end";
  return {};
}

}  // namespace

std::string WaypointsGpxText(const TWaypointList& list) {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("UTF-8");

  pugi::xml_node gpx = doc.append_child("gpx");
  Attribute(gpx, "xmlns", kGpxNamespace);
  Attribute(gpx, "creator", "MapSource 6.11.3");
  Attribute(gpx, "version", "1.1");
  Attribute(gpx, "xmlns:xsi", kXsiNamespace);
  Attribute(gpx, "xsi:schemaLocation", kGpxSchema);

  pugi::xml_node metadata = gpx.append_child("metadata");
  pugi::xml_node link = metadata.append_child("link");
  Attribute(link, "href", "http://www.garmin.com");
  TextChild(link, "text", "Garmin International");
  TextChild(metadata, "time", "2006-08-16T20:25:19Z");
  const TWaypointBounds b = GetWaypointBounds(list);
  pugi::xml_node bounds = metadata.append_child("bounds");
  Attribute(bounds, "maxlat", FormatFixed(b.MaxLatitude, 6));
  Attribute(bounds, "maxlon", FormatFixed(b.MaxLongitude, 6));
  Attribute(bounds, "minlat", FormatFixed(b.MinLatitude, 6));
  Attribute(bounds, "minlon", FormatFixed(b.MinLongitude, 6));

  for (const TWaypoint& point : list) AppendWaypoint(gpx, point);

  CrLfWriter writer;
  doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  return writer.text;
}

bool ReadGPXWaypoint(TWaypointList& list, const pugi::xml_node& wpt, std::u16string* windows1252_chars) {
  const double latitude = CoordinateAttribute(wpt, "lat");
  const double longitude = CoordinateAttribute(wpt, "lon");
  std::string name;
  for (pugi::xml_node child : wpt.children("name")) name = ElementText(child);
  bool windows1252 = false;
  AddReadWaypoint(list, latitude, longitude, NameBytesToUtf16(name, &windows1252, windows1252_chars));
  return windows1252;
}

int ReadWaypointsGpxText(TWaypointList& list, std::string_view file_text, std::string* error, TGpxReadNotes* notes) {
  // pugixml reads UTF-8, UTF-16 and UTF-32 by itself; a file that declares
  // an 8-bit encoding is read as the log book's reader reads it, and one
  // that declares an encoding neither reads is refused where its bytes
  // beyond ASCII need it.
  std::string_view text = file_text;
  std::string utf8;
  const TXmlDeclaredEncoding declared = DeclaredXmlEncoding(text);
  TUndefinedBytes undefined;
  if (declared.page) {
    utf8 = EightBitToUtf8(*declared.page, text, &undefined);
    text = utf8;
  } else if (!declared.unread.empty() && HasByteBeyondAscii(text)) {
    if (notes) notes->UnreadEncoding = declared.unread;
    return WaypointFileFailure(error, "The file declares the encoding \"" + Utf16ToUtf8(XmlTrailingText(declared.unread)) +
                                          "\", which is not read");
  }
  pugi::xml_document doc;
  // Blank text is kept, so a name of blanks reads back as written.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata,
                      utf8.empty() ? pugi::encoding_auto : pugi::encoding_utf8);
  if (parsed.status == pugi::status_no_document_element) {
    // Nothing but a declaration, comments or blanks is an empty document;
    // text without any element is no XML at all.
    if (HasTopLevelText(text)) return WaypointFileFailure(error, "Not well-formed XML: text without a root element");
    return kWaypointFileDone;
  }
  if (!parsed) {
    return WaypointFileFailure(error, std::string("Not well-formed XML: ") + parsed.description() + " at byte " +
                                          FormatInteger(parsed.offset));
  }
  const pugi::xml_node root = doc.document_element();
  if (const std::string incomplete = IncompleteDocument(file_text); !incomplete.empty()) {
    return WaypointFileFailure(error, "Not well-formed XML: " + incomplete);
  }
  if (std::strcmp(root.name(), "gpx") != 0) return WaypointFileFailure(error, "Profile Expected");
  const size_t first = list.Count();
  for (pugi::xml_node wpt : root.children("wpt")) {
    const bool windows1252 = ReadGPXWaypoint(list, wpt, notes ? &notes->Windows1252Chars : nullptr);
    if (windows1252 && notes) notes->Windows1252Names.push_back(list.At(static_cast<int64_t>(list.Count()) - 1).Name);
  }
  if (notes && !undefined.Empty()) {
    // A U+FFFD the file wrote as a character reference is no undefined
    // byte; a file without such bytes names none.
    notes->UndefinedBytes = undefined;
    for (size_t i = first; i < list.Count(); ++i)
      if (HoldsUndefinedByte(list.At(static_cast<int64_t>(i)).Name)) notes->UndefinedByteNames.push_back(list.At(static_cast<int64_t>(i)).Name);
  }
  return kWaypointFileDone;
}

int SaveWaypointsGPX(const TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error) {
  return SaveWaypointFile(path, error, [&] { return WaypointsGpxText(list); });
}

int LoadWaypointsGPX(TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error, TGpxReadNotes* notes) {
  return LoadWaypointFile(path, error, [&](std::string_view text, std::string* e) {
    return ReadWaypointsGpxText(list, text, e, notes);
  });
}

}  // namespace zelkor
