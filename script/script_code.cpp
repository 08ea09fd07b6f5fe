/*
 * Appends p-code instructions to a fixed-size store and prints them as text. The emitters declared
 * in the header all end in one append routine, so the capacity test and the narrowing of fields
 * happen there. The listing picks its column layout by opcode range.
 */
#include "script/script_code.h"

#include <cstdio>

#include "script/script_tables.h"

namespace zelkor {

void TScriptCodeStore::Clear() {
  Code.fill(TScriptInstruction{});
  Count = 0;
}

void TScriptCodeStore::Append(int32_t op, int32_t level, int32_t operand, int32_t index) {
  if (Count >= Capacity) {
    if (Tables) Tables->Fatal(TScriptTables::FatalCode);
    return;
  }
  TScriptInstruction& i = Code[Count++];
  i.Op = static_cast<int16_t>(op & 0xFF);
  // Keeps the low 8 bits: level 200 is stored as -56, and Index holds the full number for
  // instructions that carry one.
  i.Level = static_cast<int8_t>(static_cast<uint8_t>(level & 0xFF));
  i.Operand = operand;
  i.Index = index;
}

namespace {

// One helper per operand shape.
void ListLevelOperand(std::string& out, const TScriptInstruction& i) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%2d%5d", static_cast<int>(i.Level), static_cast<int>(i.Operand));
  out += buffer;
}

void ListOperand(std::string& out, const TScriptInstruction& i) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%7d", static_cast<int>(i.Operand));
  out += buffer;
}

void ListNoOperand(std::string& out) { out += "       "; }

}  // namespace

void TScriptCodeStore::List(std::string& out) const {
  out += "code:\r\n";
  char buffer[24];
  for (int32_t k = 0; k < Count; ++k) {
    const TScriptInstruction& i = Code[k];
    if (k % 5 == 0) {
      out += "\r\n";
      out += std::to_string(k);
    }
    std::snprintf(buffer, sizeof buffer, "%5d", static_cast<int>(i.Op));
    out += buffer;
    // Opcodes 0 to 3 show level and operand, 4 to 30 the operand alone; each layout is at least
    // seven characters wide.
    if (i.Op <= OpUpdateDisplay) ListLevelOperand(out, i);
    else if (i.Op <= OpNot) ListOperand(out, i);
    else ListNoOperand(out);
    out += ", ";
  }
  out += "\r\n";
}

}  // namespace zelkor
