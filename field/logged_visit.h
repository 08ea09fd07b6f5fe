// A visit as one unit: the fields of a record that the logger's form shows
// and stores together (kind, date and time, log text, remark, rating, the
// three choices, the flag), apart from the fields that name the cache.
#pragma once

#include <cstdint>
#include <string>

#include "field/log_book/visit_log_record.h"

namespace zelkor {

struct TLoggedVisit {
  int32_t Kind = 0;
  TSystemTime Time;
  std::u16string Text;  // the full log text, the side file's where there is one
  std::u16string Remark;
  int32_t Rating = kDefaultRating;
  int32_t Choice2 = 0, Choice3 = 0, Choice4 = 0;
  int32_t Flag = 0;
  bool operator==(const TLoggedVisit&) const = default;
};

// The record's visit; `full_text` is its full log text.
TLoggedVisit VisitOfRecord(const TPDALogRecord& record, std::u16string full_text);
// Puts the visit into the record whole (the text and remark cut to what the
// record holds); the fields that name the cache stay.
void PutVisit(TPDALogRecord& record, const TLoggedVisit& visit);
// Nothing logged yet: kind 0 ("not logged"), no text, no remark, the rating,
// choices and flag as a new record has them. Its time says nothing (a new
// record takes the time it was made).
bool HoldsNoVisit(const TLoggedVisit& visit);

}  // namespace zelkor
