#include "field/visit_store.h"

#include "framework/language_message.h"

namespace zelkor {
namespace {

// "The visit was not stored: another program changed the log book, and the cache %s ... is no longer in it..."
constexpr int kRecordGoneText = 2322;
// "The visit was not stored: another program changed the log book, which now holds %d records of the cache %s..."
constexpr int kRecordNotAloneText = 2323;

}  // namespace

int32_t FindRecordOfCode(TPDALogFile& log, const std::u16string& code, int32_t at, TPDALogRecord& record,
                         std::u16string& refusal) {
  const TPDALogFile::TCommand command(log);
  // Read from the file, not from what the log book keeps of it.
  const auto holdsCode = [&](int32_t i) {
    return log.ReadRecord(i, record) && log.FullCode(i).value_or(FieldText(record.CacheCode)) == code;
  };
  if (at >= 0 && holdsCode(at)) return at;
  // Moved by records another program added or removed before it.
  const int32_t found = log.FindCode(code, -1);
  int32_t records = 0;
  for (int32_t i = found; i >= 0;) {
    ++records;
    i = log.FindCode(code, i);
    if (i == found) break;
  }
  if (records == 1 && holdsCode(found)) return found;
  refusal = records > 1 ? LanguageFormat(kRecordNotAloneText, {static_cast<int64_t>(records), code})
                        : LanguageFormat(kRecordGoneText, {code});
  return -1;
}

TVisitStore StoreTypedVisit(TPDALogFile& log, const std::u16string& code, int32_t at, const TLoggedVisit& shown,
                            const TLoggedVisit& typed, const TOtherVisitQuestion& ask) {
  TVisitStore store;
  // The visit the user knows the record to hold: the one shown, then the
  // one asked about.
  TLoggedVisit known = shown;
  for (;;) {
    {
      // Found, compared and written in one command of the log book: no
      // other program's edit goes in between.
      const TPDALogFile::TCommand command(log);
      TPDALogRecord record;
      store.Index = FindRecordOfCode(log, code, at, record, store.Refusal);
      if (store.Index < 0) {
        store.Outcome = TVisitStore::Refused;
        return store;
      }
      at = store.Index;
      const TLoggedVisit now = VisitOfRecord(record, log.FullLogText(record, store.Index));
      // Nothing of another's is lost where the record holds what the user
      // knows of it, what the user typed, or no visit at all.
      if (now == known || now == typed || HoldsNoVisit(now)) {
        PutVisit(record, typed);
        // The record and its long text are stored together, or neither is.
        log.StoreRecord(store.Index, record, typed.Text);
        store.Outcome = TVisitStore::Stored;
        return store;
      }
      store.Theirs = now;
    }
    // Asked while the log book is free: the other program may go on.
    switch (ask(store.Theirs)) {
      case TOtherVisitAnswer::Replace: known = store.Theirs; break;
      case TOtherVisitAnswer::KeepTheirs: store.Outcome = TVisitStore::KeptTheirs; return store;
      case TOtherVisitAnswer::Cancel: store.Outcome = TVisitStore::Cancelled; return store;
    }
  }
}

int32_t ChangeRecordOfCode(TPDALogFile& log, const std::u16string& code, int32_t at,
                           const std::function<void(TPDALogRecord&)>& change,
                           std::optional<std::u16string_view> full_code, std::u16string& refusal) {
  const TPDALogFile::TCommand command(log);
  TPDALogRecord record;
  const int32_t index = FindRecordOfCode(log, code, at, record, refusal);
  if (index < 0) return -1;
  const std::u16string text = log.FullLogText(record, index);
  change(record);
  log.StoreRecord(index, record, text, full_code);
  return index;
}

}  // namespace zelkor
