// A log book survives a power loss at any moment of any edit. A simulated
// disk beside the real files keeps only what the system promises to keep:
// the bytes of a file once it is flushed (a write cut off by the loss has
// reached the disk sector by sector from its start), and of the names made,
// renamed and removed in the folder those up to the folder's last flush and
// any first part of the later ones, in their order. Three sets of rules:
//
// - POSIX: a name reaches the disk with the folder's flush (fsync of it).
// - Windows as documented: a rename written through is on the disk when it
//   returns, and with it every name step before it (the file system logs
//   them in order); a removal or a new name only with a later one. The
//   folder's flush may be refused, so it counts for nothing.
// - Wine on ext4: a rename written through is a plain rename there, and
//   renames and removals reach the disk at the next commit, unless the folder
//   is flushed (Wine flushes a folder handle as the folder's fsync).
//
// After a loss before any step, inside any write, and just after the edit
// returned, every disk it can leave is opened by the program's own Open:
// the log is as before the edit or as after it, never a mix and never
// refused, with no file left over; and once the edit has returned, as after.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "field/log_book/log_book_files.h"
#include "field/log_book/visit_log_file.h"
#include "framework/file_error.h"
#include "tests/logger/log_book_edit_kinds.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using namespace test::log_book_edits;

enum class TRules { Posix, Windows, WineExt4 };

const char* RulesName(TRules rules) {
  switch (rules) {
    case TRules::Posix: return "POSIX";
    case TRules::Windows: return "Windows as documented";
    case TRules::WineExt4: return "Wine on ext4";
  }
  return "";
}

constexpr size_t kSector = 512;

// What the disk holds: each file's flushed bytes (by its node, as a file
// keeps its bytes through a rename) and the names on the disk.
struct TDisk {
  std::vector<std::string> nodes;
  std::map<std::string, size_t> names;
};

struct TNameStep {
  enum Kind { Make, Rename, Remove } kind;
  std::string from, to;
  size_t node = 0;
};

void Apply(std::map<std::string, size_t>& names, const TNameStep& step) {
  switch (step.kind) {
    case TNameStep::Make: names[step.to] = step.node; break;
    case TNameStep::Rename:
      if (const auto from = names.find(step.from); from != names.end()) {
        names[step.to] = from->second;
        names.erase(step.from);
      }
      break;
    case TNameStep::Remove: names.erase(step.to); break;
  }
}

// A moment of the edit at which the power fails: the disk as flushed, the
// name steps not yet sure to be on it, and, inside a write, the bytes each
// number of whole sectors of it would leave in its file.
struct TMoment {
  std::string what;
  TDisk disk;
  std::vector<TNameStep> pending;
  std::optional<size_t> torn_node;
  std::vector<std::string> torn;
};

// The double: every step is made on the real files, so the program runs as
// it does; the disk beside it records what each moment would leave.
class PowerLossFiles final : public TLogBookFiles {
 public:
  PowerLossFiles(TRules rules, const fs::path& folder) : rules_(rules), folder_(folder) {
    for (const auto& [name, bytes] : FolderFiles(folder, true)) {
      const size_t node = disk_.nodes.size();
      disk_.nodes.push_back(bytes);
      disk_.names[name.string()] = node;
      live_[name.string()] = node;
    }
  }
  std::vector<TMoment> moments;

  // The moment just after the edit returned.
  void EditReturned() { Moment("after the edit returned"); }

  void WriteNew(const fs::path& file, std::string_view bytes) override {
    const std::string name = Name(file);
    Moment("before writing " + name);
    size_t node;
    if (const auto live = live_.find(name); live != live_.end()) {
      node = live->second;
    } else {
      node = disk_.nodes.size();
      disk_.nodes.emplace_back();
      live_[name] = node;
      Step({TNameStep::Make, "", name, node});
    }
    Torn("inside writing " + name, node, bytes, 0, true);
    TLogBookFiles::WriteNew(file, bytes);
    disk_.nodes[node] = std::string(bytes);
  }
  void Patch(const fs::path& file, std::uint64_t offset, std::string_view bytes) override {
    const std::string name = Name(file);
    Moment("before patching " + name);
    const size_t node = live_.at(name);
    Torn("inside patching " + name, node, bytes, offset, false);
    TLogBookFiles::Patch(file, offset, bytes);
    disk_.nodes[node] = Patched(disk_.nodes[node], offset, bytes);
  }
  void Truncate(const fs::path& file, std::uint64_t size) override {
    const std::string name = Name(file);
    Moment("before cutting " + name);
    TLogBookFiles::Truncate(file, size);
    disk_.nodes[live_.at(name)].resize(static_cast<size_t>(size));
  }
  void Replace(const fs::path& from, const fs::path& to) override {
    Moment("before renaming " + Name(from));
    TLogBookFiles::Replace(from, to);
    live_[Name(to)] = live_.at(Name(from));
    live_.erase(Name(from));
    Step({TNameStep::Rename, Name(from), Name(to)});
    // Written through: on the disk when it returns, with every step before.
    if (rules_ == TRules::Windows) Settle();
  }
  void Remove(const fs::path& file) override {
    Moment("before removing " + Name(file));
    TLogBookFiles::Remove(file);
    live_.erase(Name(file));
    Step({TNameStep::Remove, "", Name(file)});
  }
  void FlushFolder(const fs::path& folder) override {
    Moment("before flushing the folder");
    TLogBookFiles::FlushFolder(folder);
    if (rules_ != TRules::Windows) Settle();
  }

 private:
  std::string Name(const fs::path& file) const {
    EXPECT_EQ(folder_, file.parent_path()) << file;
    return file.filename().string();
  }
  static std::string Patched(std::string bytes, std::uint64_t offset, std::string_view with) {
    const auto at = static_cast<size_t>(offset);
    if (bytes.size() < at + with.size()) bytes.resize(at + with.size());
    bytes.replace(at, with.size(), with);
    return bytes;
  }
  void Step(TNameStep step) { pending_.push_back(std::move(step)); }
  void Settle() {
    for (const TNameStep& step : pending_) Apply(disk_.names, step);
    pending_.clear();
  }
  void Moment(std::string what) { moments.push_back({std::move(what), disk_, pending_, std::nullopt, {}}); }
  // A write cut off after each whole sector of it (sectors of the file).
  void Torn(std::string what, size_t node, std::string_view bytes, std::uint64_t offset, bool whole_file) {
    TMoment moment{std::move(what), disk_, pending_, node, {}};
    const std::string before = whole_file ? std::string() : disk_.nodes[node];
    size_t end = static_cast<size_t>(offset);
    const size_t last = static_cast<size_t>(offset) + bytes.size();
    while (true) {
      end = std::min(last, (end / kSector + 1) * kSector);
      if (end >= last) break;
      moment.torn.push_back(Patched(before, offset, bytes.substr(0, end - static_cast<size_t>(offset))));
    }
    if (!moment.torn.empty()) moments.push_back(std::move(moment));
  }

  TRules rules_;
  fs::path folder_;
  TDisk disk_;
  std::map<std::string, size_t> live_;
  std::vector<TNameStep> pending_;
};

// Every folder a moment can leave: each first part of the pending name
// steps, with each cut of the write under way.
std::vector<TFolder> FoldersOf(const TMoment& moment) {
  std::vector<TFolder> folders;
  const std::vector<std::string> no_cut = {""};
  const auto& cuts = moment.torn_node ? moment.torn : no_cut;
  for (size_t kept = 0; kept <= moment.pending.size(); ++kept) {
    std::map<std::string, size_t> names = moment.disk.names;
    for (size_t i = 0; i < kept; ++i) Apply(names, moment.pending[i]);
    for (const std::string& cut : cuts) {
      TFolder folder;
      for (const auto& [name, node] : names)
        folder[name] = moment.torn_node == node ? cut : moment.disk.nodes[node];
      folders.push_back(std::move(folder));
    }
  }
  return folders;
}

class LogBookPowerLoss : public ::testing::TestWithParam<size_t> {};

TEST_P(LogBookPowerLoss, AnEditCutOffByAPowerLossOpensWholeBeforeOrAfterIt) {
  const TEdit& edit = Edits()[GetParam()];
  const TStartFolder book(&edit);
  const fs::path &dir = book.dir, &log = book.log;
  const TSeen before = Seen(log);
  for (const TRules rules : {TRules::Posix, TRules::Windows, TRules::WineExt4}) {
    SCOPED_TRACE(RulesName(rules));
    Restore(dir, book.start);
    PowerLossFiles files(rules, dir);
    edit.run(files, log);
    files.EditReturned();
    const TFolder after_files = FolderFiles(dir);
    const TSeen after = Seen(log);
    ASSERT_NE(before, after);
    int failures = 0;
    for (const TMoment& moment : files.moments) {
      const bool returned = &moment == &files.moments.back();
      for (const TFolder& left : FoldersOf(moment)) {
        Restore(dir, left);
        std::string refusal;
        const std::optional<TSeen> seen = TrySeen(log, refusal);
        const TFolder files_now = FolderFiles(dir);
        const bool whole = seen && (returned ? *seen == after : *seen == before || *seen == after) &&
                           files_now == (*seen == before ? book.before_files : after_files);
        if (whole) continue;
        const char* how = !seen                           ? "refused: "
                          : returned && *seen == before      ? "as before: the edit is lost"
                          : *seen == before || *seen == after ? "with files left over"
                                                             : "a mix of before and after";
        ADD_FAILURE() << "a power loss " << moment.what << " (" << edit.what << ") opens " << how << refusal;
        if (++failures == 5) return;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, LogBookPowerLoss, ::testing::Range<size_t>(0, Edits().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return Edits()[info.param].part; });

}  // namespace
}  // namespace zelkor
