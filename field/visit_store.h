// Storing into the record of the cache a form shows, while another program
// may change the log book (a second device or user on the same card or
// folder): the record is found again by its code, as the files hold it now,
// and changed there and nowhere else.
//
// A visit is stored as one unit: the visit the form shows goes whole over the
// record's visit. Where another program stored a different visit into the
// record since the form showed it, the caller is asked first, naming that
// visit; the question is asked while the log book is not held, and a Yes
// replaces only the visit it was asked about (a visit stored meanwhile is
// asked about again).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "field/log_book/visit_log_file.h"
#include "field/logged_visit.h"

namespace zelkor {

// The place of the record of the whole code, and the record as the file holds
// it: `at` is where it was (another program may have added, removed or moved
// records since). -1 when it is no longer there, or not alone with its code:
// `refusal` then says why.
int32_t FindRecordOfCode(TPDALogFile& log, const std::u16string& code, int32_t at, TPDALogRecord& record,
                         std::u16string& refusal);

// The answer to "another program stored this visit; should the form's replace
// it?".
enum class TOtherVisitAnswer { Replace, KeepTheirs, Cancel };
using TOtherVisitQuestion = std::function<TOtherVisitAnswer(const TLoggedVisit& theirs)>;

struct TVisitStore {
  enum TOutcome {
    Stored,      // the typed visit is the record's now
    Refused,     // the record is not there (`refusal` says why)
    KeptTheirs,  // not stored: the other program's visit `theirs` stays
    Cancelled,   // not stored
  } Outcome = Refused;
  int32_t Index = -1;  // Stored and KeptTheirs: the record's place
  TLoggedVisit Theirs;
  std::u16string Refusal;
};

// The typed visit over the record of the code (`at`: where it was shown),
// when the record holds the visit `shown` (the one the form showed), the typed
// one already, or no visit at all; else after `ask` said Replace about the
// visit it holds. The record's other fields stay as the file holds them.
// Throws FileException (nothing stored), LogBookBusyException among them.
TVisitStore StoreTypedVisit(TPDALogFile& log, const std::u16string& code, int32_t at, const TLoggedVisit& shown,
                            const TLoggedVisit& typed, const TOtherVisitQuestion& ask);

// The record of the code, changed by `change` as the file holds it now (its
// visit and whatever else another program stored stay), with its long text;
// full_code: its new whole code where `change` gives it a new code. Its
// place, or -1 (`refusal` says why). Throws FileException.
int32_t ChangeRecordOfCode(TPDALogFile& log, const std::u16string& code, int32_t at,
                           const std::function<void(TPDALogRecord&)>& change,
                           std::optional<std::u16string_view> full_code, std::u16string& refusal);

}  // namespace zelkor
