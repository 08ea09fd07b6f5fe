/*
 * Checks the instruction store that the script compiler writes to: what the emit calls record, how
 * the listing prints it, and what happens at the store's limits. Instructions are appended in
 * order, and jumps are patched later by position. Overflow is reported through the tables object
 * linked to the store.
 */
#include "script/script_code.h"

#include <gtest/gtest.h>

#include <memory>

#include "script/script_tables.h"

namespace zelkor {
namespace {

TEST(ScriptCodeStore, EmptyListing) {
  TScriptCodeStore store;
  std::string out;
  store.List(out);
  EXPECT_EQ(out, "code:\r\n\r\n");
}

TEST(ScriptCodeStore, ListingShapesAndLines) {
  auto store = std::make_unique<TScriptCodeStore>();
  store->Emit2(OpLoadAddress, 1, 5);    // level and operand
  store->Emit1(OpLiteral, -3);          // operand only
  store->Emit(OpHalt);                  // operand shown as 0
  store->Emit(OpStore);                 // no operand from 31 up
  store->Emit2(OpUpdateDisplay, 200, 7);  // a level above 127 reads back negative
  store->Emit1(OpNot, 9);
  std::string out;
  // A row holds five instructions and starts with the position of its first one, hence the 0 and
  // the 5. A level set by neither Emit nor Emit1 prints as blanks.
  store->List(out);
  EXPECT_EQ(out,
            "code:\r\n"
            "\r\n0    0 1    5,    19     -3,    26      0,    33       ,     3-56    7, "
            "\r\n5   30      9, "
            "\r\n");
  EXPECT_EQ(store->Code[4].Level, -56);
}

TEST(ScriptCodeStore, IndexKeepsWideTableIndexes) {
  auto store = std::make_unique<TScriptCodeStore>();
  store->EmitIndexed(OpRead, 150, 1);
  EXPECT_EQ(store->Code[0].Index, 150);
  EXPECT_EQ(store->Code[0].Level, 150 - 256);
  EXPECT_EQ(store->Code[0].Operand, 1);
}

TEST(ScriptCodeStore, FullStoreReportsAndKeepsItsCode) {
  auto tables = std::make_unique<TScriptTables>();
  tables->Init();
  auto store = std::make_unique<TScriptCodeStore>();
  // The store holds a plain pointer; tables is declared first and so outlives it.
  store->Tables = tables.get();
  for (int i = 0; i < 2000; ++i) store->Emit1(OpLiteral, i);
  EXPECT_EQ(tables->CompilerText, "");
  // Exactly 2000 instructions fit without a message. Both further ones are dropped, yet the
  // message appears once.
  store->Emit(OpHalt);
  store->Emit(OpHalt);
  EXPECT_EQ(store->Count, 2000);
  EXPECT_EQ(store->Code[1999].Operand, 1999);
  EXPECT_EQ(store->Code[2000].Op, 0);
  EXPECT_EQ(tables->CompilerText, "\r\n compiler table for code       is too small\r\n");
}

TEST(ScriptCodeStore, PatchOnlyInsideTheStore) {
  auto store = std::make_unique<TScriptCodeStore>();
  store->Emit1(OpJump, 0);
  store->Emit(OpHalt);
  store->PatchToHere(0);
  // Position 5 lies past the two emitted instructions, so this call must change nothing.
  store->PatchToHere(5);
  EXPECT_EQ(store->Code[0].Operand, 2);
  EXPECT_EQ(store->Code[5].Operand, 0);
}

}  // namespace
}  // namespace zelkor
