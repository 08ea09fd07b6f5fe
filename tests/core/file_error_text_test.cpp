// File failures read in the user's language, from the shipped language files.
#include "framework/file_error_text.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "framework/lingua.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"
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
  const std::u16string missingFolder = (folder_ / "no such folder").u16string();
  struct Case {
    const char* language;
    FileException error;
    std::u16string expected;
  } cases[] = {
      {"germany", FailureOf([&] { ReadFileBytes(missing); }),
       u"Die Datei " + missingName + u" kann nicht geöffnet werden. Die Datei gibt es nicht."},
      {"english", FailureOf([&] { ReadFileBytes(missing); }),
       u"Cannot open the file " + missingName + u". The file does not exist."},
      // A folder where the file should be: said so, read or written.
      {"germany", FailureOf([&] { ReadFileBytes(folder_.path()); }),
       u"Die Datei " + folder_.path().u16string() + u" kann nicht gelesen werden. Das ist ein Ordner, keine Datei."},
      {"english", FailureOf([&] { ReadFileBytes(folder_.path()); }),
       u"Cannot read the file " + folder_.path().u16string() + u". That is a folder, not a file."},
      {"germany", FailureOf([&] { WriteFileBytes(folder_.path(), "x"); }),
       u"Die Datei " + folder_.path().u16string() + u" kann nicht geschrieben werden. Das ist ein Ordner, keine Datei."},
      {"english", FailureOf([&] { WriteFileBytes(folder_.path(), "x"); }),
       u"Cannot write the file " + folder_.path().u16string() + u". That is a folder, not a file."},
      {"germany", FailureOf([&] { WriteFileBytes(unwritable, "x"); }),
       u"Die Datei " + unwritableName + u" kann nicht angelegt werden. Den Ordner " + missingFolder +
           u" gibt es nicht."},
      {"english", FailureOf([&] { WriteFileBytes(unwritable, "x"); }),
       u"Cannot create the file " + unwritableName + u". The folder " + missingFolder + u" does not exist."},
      {"english", FailureOf([&] { ReadFileBytes(unwritable); }),
       u"Cannot open the file " + unwritableName + u". The folder " + missingFolder + u" does not exist."},
  };
  for (const Case& c : cases) {
    CreateLingua();
    Lingua.LoadFromFile(kShipped / (std::string(c.language) + ".lng"));
    EXPECT_EQ(FileErrorText(c.error), c.expected) << c.language << ": " << c.error.what();
  }
}

void LoadLanguage(const char* language) {
  CreateLingua();
  Lingua.LoadFromFile(kShipped / (std::string(language) + ".lng"));
}

#ifdef _WIN32
// Causes that Windows gives (and Wine as Windows does): a file another
// handle holds without sharing can be neither read nor replaced. Each box
// names the file's whole path.
TEST_F(FileErrorTextTest, WindowsCausesAreNamed) {
  const auto held = folder_ / "held.gpx";
  WriteFileBytes(held, "old");
  const HANDLE holder =
      CreateFileW(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const struct {
    const char* language;
    FileException error;
    std::u16string expected;
  } cases[] = {
      {"english", FailureOf([&] { ReadFileBytes(held); }),
       u"Cannot open the file " + held.u16string() + u". Another program holds the file open."},
      {"germany", FailureOf([&] { ReadFileBytes(held); }),
       u"Die Datei " + held.u16string() + u" kann nicht geöffnet werden. Ein anderes Programm hält die Datei offen."},
      {"english", FailureOf([&] { WriteFileBytes(held, "new"); }),
       u"Cannot write the file " + held.u16string() + u". Another program holds the file open."},
  };
  CloseHandle(holder);
  for (const auto& c : cases) {
    LoadLanguage(c.language);
    EXPECT_EQ(FileErrorText(c.error), c.expected) << c.language << ": " << c.error.what();
  }
}
#else
// A write past the file size limit of its process fails as a full card
// does (EFBIG, the signal it would raise ignored); the limit is set in a
// child so that this process keeps writing. The child reports the cause it
// met through its exit code.
TEST_F(FileErrorTextTest, AWriteBeyondTheSizeLimitIsAFullCard) {
  const auto file = folder_ / "big.gpx";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteFileBytes(file, std::string(1 << 16, 'x'));
    } catch (const FileException& e) {
      _exit(static_cast<int>(FaultOf(e)));
    }
    _exit(99);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(TFileFault::Full));
  EXPECT_FALSE(std::filesystem::exists(file));  // the temporary is gone too
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}
#endif

// Every cause has its words in both languages, and a cause the program does
// not word is given in the system's words.
TEST_F(FileErrorTextTest, EveryCauseIsWorded) {
  const auto file = folder_ / "st.gpx";
  const struct {
    std::error_code code;
    const char16_t* english;
    const char16_t* german;
  } cases[] = {
      {std::make_error_code(std::errc::no_space_on_device), u"The disk or memory card is full.",
       u"Der Datenträger oder die Speicherkarte ist voll."},
      {std::make_error_code(std::errc::read_only_file_system),
       u"The memory card, the folder or the file is write-protected or read-only.",
       u"Die Speicherkarte, der Ordner oder die Datei ist schreibgeschützt."},
      {std::make_error_code(std::errc::no_such_file_or_directory), u"The file does not exist.",
       u"Die Datei gibt es nicht."},
  };
  for (const auto& c : cases) {
    const FileException error("", file, FileAction::Write, c.code);
    LoadLanguage("english");
    EXPECT_EQ(FileErrorText(error), u"Cannot write the file " + file.u16string() + u". " + c.english);
    LoadLanguage("germany");
    EXPECT_EQ(FileErrorText(error), u"Die Datei " + file.u16string() + u" kann nicht geschrieben werden. " + c.german);
  }
  // A denied read is no write protection: the system's words say it.
  const FileException denied("", file, FileAction::Open, std::make_error_code(std::errc::permission_denied));
  LoadLanguage("english");
  const std::u16string text = FileErrorText(denied);
  EXPECT_EQ(text.rfind(u"Cannot open the file " + file.u16string() + u". The system reports: ", 0), 0u)
      << Utf16ToUtf8(text);
  EXPECT_EQ(text.back(), u'.');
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
