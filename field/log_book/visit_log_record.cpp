/*
 * Turns visit log records into the bytes of the log file and back, so that the layout depends on
 * neither the compiler's padding nor the machine's byte order. A cursor on each side moves on by
 * the width of every value it handles, so the order of calls alone decides where a field lies.
 * EncodeLogRecord and DecodeLogRecord must therefore name the same fields in the same order.
 */
#include "field/log_book/visit_log_record.h"

#include <cstring>

namespace zelkor {
namespace {

class Writer {
 public:
  explicit Writer(TLogRecordBytes& bytes) : bytes_(bytes) {}
  void U16(uint16_t v) {
    bytes_[at_++] = static_cast<unsigned char>(v);
    bytes_[at_++] = static_cast<unsigned char>(v >> 8);
  }
  void I32(int32_t v) {
    // Shifted as unsigned, a negative value gives its two's complement bytes: -2 becomes FE FF FF
    // FF.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<unsigned char>(u >> (8 * i));
  }
  void F64(double v) {
    uint64_t u;
    // The bits are copied, not converted, so the double read back is exactly the one written.
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) bytes_[at_++] = static_cast<unsigned char>(u >> (8 * i));
  }
  template <size_t N>
  void Text(const TRecordText<N>& t) {
    for (char16_t c : t) U16(c);
  }
  size_t at() const { return at_; }

 private:
  TLogRecordBytes& bytes_;
  size_t at_ = 0;
};

class Reader {
 public:
  explicit Reader(const unsigned char* bytes) : bytes_(bytes) {}
  uint16_t U16() {
    const auto v = static_cast<uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return v;
  }
  int32_t I32() {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes_[at_++]) << (8 * i);
    return static_cast<int32_t>(u);
  }
  double F64() {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(bytes_[at_++]) << (8 * i);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
  }
  template <size_t N>
  void Text(TRecordText<N>& t) {
    for (char16_t& c : t) c = U16();
  }
  size_t at() const { return at_; }

 private:
  const unsigned char* bytes_;
  size_t at_ = 0;
};


}  // namespace

// The cursor does not check for the end of the array, so the fields must add up to kLogRecordSize:
// 8 + 20 + 16 + 64 + 16 + 4 + 256 + 64 + 24 = 472.
TLogRecordBytes EncodeLogRecord(const TPDALogRecord& r) {
  TLogRecordBytes bytes{};
  Writer w(bytes);
  w.I32(r.RecordNo);
  w.I32(r.Reserved);
  w.Text(r.CacheCode);
  w.F64(r.Latitude);
  w.F64(r.Longitude);
  w.Text(r.CacheName);
  const TSystemTime& t = r.VisitTime;
  for (uint16_t v : {t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds}) w.U16(v);
  w.I32(r.LogType);
  w.Text(r.LogText);
  w.Text(r.Remark);
  for (int32_t v : {r.Rating, r.Choice2, r.Choice3, r.Choice4, r.Flag, r.ImportMark}) w.I32(v);
  return bytes;
}

// All kLogRecordSize bytes must be readable at the pointer. Values are taken as they stand, with
// no range checked.
TPDALogRecord DecodeLogRecord(const unsigned char* bytes) {
  TPDALogRecord r;
  Reader in(bytes);
  r.RecordNo = in.I32();
  r.Reserved = in.I32();
  in.Text(r.CacheCode);
  r.Latitude = in.F64();
  r.Longitude = in.F64();
  in.Text(r.CacheName);
  TSystemTime& t = r.VisitTime;
  for (uint16_t* v : {&t.Year, &t.Month, &t.DayOfWeek, &t.Day, &t.Hour, &t.Minute, &t.Second, &t.Milliseconds})
    *v = in.U16();
  r.LogType = in.I32();
  in.Text(r.LogText);
  in.Text(r.Remark);
  for (int32_t* v : {&r.Rating, &r.Choice2, &r.Choice3, &r.Choice4, &r.Flag, &r.ImportMark}) *v = in.I32();
  return r;
}

std::string RecordsBytes(std::vector<TPDALogRecord>::const_iterator from, std::vector<TPDALogRecord>::const_iterator to) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(to - from) * kLogRecordSize);
  for (; from != to; ++from) {
    const TLogRecordBytes b = EncodeLogRecord(*from);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

}  // namespace zelkor
