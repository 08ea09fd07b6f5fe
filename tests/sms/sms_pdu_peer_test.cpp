// Our SMS-SUBMIT PDUs decoded by an independent decoder, the npm package
// node-pdu: number, type, data coding, concatenation header and text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/messaging/sms_pdu.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::RunPeerText;
using test_support::SplitLines;

std::string Hex16(std::u16string_view text) {
  std::string hex;
  char buf[5];
  for (char16_t c : text) {
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
    hex += buf;
  }
  return hex;
}

// Feeds the decoder one PDU per line and returns one row of tab-separated fields per output line.
// Its checks do not stop the test, so callers must check the row and field counts before indexing.
std::vector<std::vector<std::string>> Decode(const TSubmitPlan& plan) {
  std::string input;
  for (const TSubmitPdu& part : plan.parts) {
    input += part.hex + "\n";
    // The announced length counts the octets after the service-centre byte.
    EXPECT_EQ(part.tpduLength * 2 + 2, static_cast<int>(part.hex.size()));
  }
  const auto out = RunPeerText(std::string("node ") + ZELKOR_PDU_DECODER + " " + ZELKOR_NODE_PDU, input);
  EXPECT_TRUE(out.has_value()) << "node-pdu not installed in " << ZELKOR_NODE_PDU;
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : SplitLines(out.value_or(""))) {
    std::vector<std::string> fields;
    size_t p = 0;
    // Empty fields are kept, so the columns do not shift: "a\t\tb" gives "a", "" and "b". The text
    // after the last tab is added below the loop.
    for (size_t tab; (tab = line.find('\t', p)) != std::string::npos; p = tab + 1) fields.push_back(line.substr(p, tab - p));
    fields.push_back(line.substr(p));
    rows.push_back(fields);
  }
  return rows;
}

TEST(SmsPduPeer, SingleMessagesDecode) {
  const struct {
    std::u16string number, text;
    const char* digits;
    const char* type;
    const char* dcs;
  } cases[] = {
      {u"+491711234567", u"HALLO WELT", "491711234567", "91", "0"},
      {u"01711234567", u"HALLO", "01711234567", "81", "0"},
      {u"+4930123", u"\u00C4\u00D6\u00DC\u00DF @$\u00A3 \u20AC[]{}~^|\\", "4930123", "91", "0"},
      {u"+4930123", u"N 49\u00B0 22.222 E 008\u00B0 11.111", "4930123", "91", "8"},
      {u"+4930123", std::u16string(160, u'Z'), "4930123", "91", "0"},
      {u"+4930123", u"\u03A9\u0436\u4E2D", "4930123", "91", "8"},
  };
  // One decoder run for all cases: each gives one PDU.
  TSubmitPlan all;
  for (const auto& c : cases) {
    const TSubmitPlan plan = BuildSubmitPdus(c.number, c.text, 1);
    // Rows are matched to cases by position; a case that gave two PDUs would shift every later
    // row.
    ASSERT_EQ(plan.parts.size(), 1u);
    all.parts.push_back(plan.parts[0]);
  }
  const auto rows = Decode(all);
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 7u);
    EXPECT_EQ(rows[i][0], cases[i].digits);
    EXPECT_EQ(rows[i][1], cases[i].type);
    EXPECT_EQ(rows[i][2], cases[i].dcs);
    // A message that fits one PDU carries no concatenation header, which the decoder reports as
    // "-".
    EXPECT_EQ(rows[i][3], "-");
    EXPECT_EQ(rows[i][6], Hex16(cases[i].text));
  }
}

TEST(SmsPduPeer, ConcatenatedPartsCarryTheirHeaderAndJoinToTheText) {
  std::u16string gsm;
  for (int i = 0; i < 400; ++i) gsm += static_cast<char16_t>(u'A' + i % 26);
  // A part holds 153 septets and the euro needs two, so at index 152 only one is left: the parts
  // take 152, 153 and 95 characters.
  gsm[152] = u'\u20AC';  // an escape pair at the part boundary moves whole into the next part
  std::u16string ucs2 = gsm;
  // One degree sign, outside the GSM alphabet, turns the whole text to UCS-2: 67 units a part, so
  // 400 units need six parts.
  ucs2[10] = u'\u00B0';
  for (const std::u16string& text : {gsm, ucs2}) {
    const auto rows = Decode(BuildSubmitPdus(u"+49171", text, 0xA5));
    ASSERT_GE(rows.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < rows.size(); ++i) {
      ASSERT_EQ(rows[i].size(), 7u);
      // The reference 0xA5 in decimal, the same in each part.
      EXPECT_EQ(rows[i][3], "165");
      EXPECT_EQ(rows[i][4], std::to_string(rows.size()));
      EXPECT_EQ(rows[i][5], std::to_string(i + 1));
      joined += rows[i][6];
    }
    EXPECT_EQ(joined, Hex16(text));
  }
}

}  // namespace
}  // namespace zelkor
