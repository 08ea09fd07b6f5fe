// The script help page's examples as a script sees them: the language example
// (the page's <pre> block) and each built-in example (every non-empty <code>),
// with the HTML entities turned back into characters.
#pragma once

#include <string>
#include <vector>

namespace zelkor::test_support {

std::string HelpPageLanguageExample();
std::vector<std::string> HelpPageExamples();

}  // namespace zelkor::test_support
