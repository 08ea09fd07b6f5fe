/*
 * Copies a visit out of a log record and back into one, field by field; both directions must name
 * the same fields, or a visit read and stored again would lose one.
 */
#include "field/logged_visit.h"

#include <utility>

namespace zelkor {

TLoggedVisit VisitOfRecord(const TPDALogRecord& record, std::u16string full_text) {
  TLoggedVisit visit;
  visit.Kind = record.LogType;
  visit.Time = record.VisitTime;
  visit.Text = std::move(full_text);
  visit.Remark = FieldText(record.Remark);
  visit.Rating = record.Rating;
  visit.Choice2 = record.Choice2;
  visit.Choice3 = record.Choice3;
  visit.Choice4 = record.Choice4;
  visit.Flag = record.Flag;
  return visit;
}

void PutVisit(TPDALogRecord& record, const TLoggedVisit& visit) {
  record.LogType = visit.Kind;
  record.VisitTime = visit.Time;
  SetFieldText(record.LogText, visit.Text);
  SetFieldText(record.Remark, visit.Remark);
  record.Rating = visit.Rating;
  record.Choice2 = visit.Choice2;
  record.Choice3 = visit.Choice3;
  record.Choice4 = visit.Choice4;
  record.Flag = visit.Flag;
}

// A fresh TLoggedVisit given this visit's time is the yardstick, so the comparison covers each
// field but Time.
bool HoldsNoVisit(const TLoggedVisit& visit) {
  TLoggedVisit none;
  none.Time = visit.Time;
  return visit == none;
}

}  // namespace zelkor
