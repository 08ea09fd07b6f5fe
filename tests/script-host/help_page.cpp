/*
 * Both extractors read the help page afresh, cut out the text between literal tags and decode its
 * entities; a page that can't be opened reads as empty and yields no examples.
 */
#include "help_page.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace zelkor::test_support {

namespace {

std::string Page() {
  // Binary mode keeps the CR LF pairs on every platform, which the search for the <pre> tag relies
  // on.
  std::ifstream in(std::filesystem::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data" / "help" / "script.html",
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Unescape(std::string s) {
  // &amp; comes last so that text is decoded once: "&amp;lt;" ends as "&lt;", not "<".
  for (auto [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (size_t k = s.find(from); k != std::string::npos; k = s.find(from, k + to.size())) s.replace(k, from.size(), to);
  }
  return s;
}

}  // namespace

std::string HelpPageLanguageExample() {
  const std::string page = Page();
  const size_t pre = page.find("<pre>\r\n"), end = page.find("</pre>");
  if (pre == std::string::npos || end == std::string::npos) return {};
  // 7 is the length of "<pre>" plus CR LF, so the example starts on its first line.
  return Unescape(page.substr(pre + 7, end - pre - 7));
}

std::vector<std::string> HelpPageExamples() {
  const std::string page = Page();
  std::vector<std::string> examples;
  for (size_t k = page.find("<code>"); k != std::string::npos; k = page.find("<code>", k + 1)) {
    const size_t stop = page.find("</code>", k);
    std::string example = Unescape(page.substr(k + 6, stop - k - 6));
    if (!example.empty()) examples.push_back(std::move(example));
  }
  return examples;
}

}  // namespace zelkor::test_support
