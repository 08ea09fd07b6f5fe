// File failures read in the user's language, from the shipped language files.
#include "framework/file_error_text.h"

#include <gtest/gtest.h>

#include "framework/lingua.h"
#include "framework/text_encoding.h"
#include "temp_folder.h"

namespace zelkor {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data";

// The failure a file operation raises.
template <typename Operation>
FileException FailureOf(Operation operation) {
  try {
    operation();
  } catch (const FileException& e) {
    return e;
  }
  ADD_FAILURE() << "no FileException";
  return FileException("", "");
}

class FileErrorTextTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CreateLingua();
    EditMenuCaptions = DefaultEditMenuCaptions();
  }
  test::TempFolder folder_;
};

TEST_F(FileErrorTextTest, FailuresReadInTheLoadedLanguage) {
  const auto missing = folder_ / "missing.ini";
  const auto unwritable = folder_ / "no such folder" / "Zelkor_dlg.ini";
  const std::u16string missingName = missing.u16string();
  const std::u16string unwritableName = unwritable.u16string();
  struct Case {
    const char* language;
    FileException error;
    std::u16string expected;
  } cases[] = {
      {"germany", FailureOf([&] { ReadFileBytes(missing); }),
       u"Die Datei " + missingName + u" kann nicht geöffnet werden."},
      {"germany", FailureOf([&] { ReadFileBytes(folder_.path()); }),
       u"Die Datei " + folder_.path().u16string() + u" kann nicht gelesen werden."},
      {"germany", FailureOf([&] { WriteFileBytes(unwritable, "x"); }),
       u"Die Datei " + unwritableName + u" kann nicht angelegt werden."},
      {"english", FailureOf([&] { WriteFileBytes(unwritable, "x"); }),
       u"Cannot create the file " + unwritableName + u"."},
  };
  for (const Case& c : cases) {
    CreateLingua();
    Lingua.LoadFromFile(kShipped / (std::string(c.language) + ".lng"));
    EXPECT_EQ(FileErrorText(c.error), c.expected) << c.language << ": " << c.error.what();
  }
}

TEST_F(FileErrorTextTest, WithoutAUsableTextTheMessageStandsAsItIs) {
  const FileException error = FailureOf([&] { ReadFileBytes(folder_ / "missing.txt"); });
  CreateLingua();  // nothing loaded: every text is missing
  EXPECT_EQ(FileErrorText(error), Cp1252ToUtf16(error.what()));

  // A language file whose text lost its directive's argument type.
  std::string broken(800, '\n');
  broken += "Datei %d fehlt\n";
  Lingua.LoadFromText(broken);
  EXPECT_EQ(FileErrorText(error), Cp1252ToUtf16(error.what()));
  // Failures the language files do not word keep their own message.
  EXPECT_EQ(FileErrorText(FileException("\"x.lng\" is not a language file", "x.lng")),
            u"\"x.lng\" is not a language file");
}

}  // namespace
}  // namespace zelkor
