// Where a ";" before END (and UNTIL, ELSE) is required, allowed and refused,
// as the help page states it: a table of small programs that compile or not.
#include <gtest/gtest.h>

#include <string>

#include "script_test_support.h"

namespace zelkor {
namespace {

using test_support::CompileScript;

struct TSemicolonCase {
  const char* name;
  const char* source;
  bool compiles;
};

const TSemicolonCase kCases[] = {
    // The body of the program and of each routine: every statement ends with
    // ";", the last one before END too; an empty body is allowed.
    {"program body, last statement with ;", "PROGRAM T; VAR R: REAL; BEGIN R := 1; R := 2; END.", true},
    {"program body, last statement without ;", "PROGRAM T; VAR R: REAL; BEGIN R := 1; R := 2 END.", false},
    {"program body empty", "PROGRAM T; BEGIN END.", true},
    {"program body, lone ;", "PROGRAM T; BEGIN ; END.", false},
    {"routine body with ;", "PROGRAM T; PROCEDURE P; VAR R: REAL; BEGIN R := 1; END; BEGIN P; END.", true},
    {"routine body without ;", "PROGRAM T; PROCEDURE P; VAR R: REAL; BEGIN R := 1 END; BEGIN P; END.", false},
    {"routine without ; after its END", "PROGRAM T; PROCEDURE P; BEGIN END BEGIN P; END.", false},
    // A nested BEGIN ... END and REPEAT ... UNTIL: ";" only between statements.
    {"nested block without ;", "PROGRAM T; VAR R: REAL; BEGIN BEGIN R := 1; R := 2 END; END.", true},
    {"nested block with ; before END", "PROGRAM T; VAR R: REAL; BEGIN BEGIN R := 1; END; END.", false},
    {"nested block empty", "PROGRAM T; BEGIN BEGIN END; END.", false},
    {"nested block after THEN with ;", "PROGRAM T; VAR R: REAL; BEGIN IF R > 0 THEN BEGIN R := 1; END; END.", false},
    {"REPEAT without ; before UNTIL", "PROGRAM T; VAR R: REAL; BEGIN R := 0; REPEAT R := R + 1 UNTIL R > 2; END.", true},
    {"REPEAT with ; before UNTIL", "PROGRAM T; VAR R: REAL; BEGIN R := 0; REPEAT R := R + 1; UNTIL R > 2; END.", false},
    // Never before ELSE.
    {"; before ELSE", "PROGRAM T; VAR R: REAL; BEGIN IF R > 0 THEN R := 1; ELSE R := 2; END.", false},
    {"no ; before ELSE", "PROGRAM T; VAR R: REAL; BEGIN IF R > 0 THEN R := 1 ELSE R := 2; END.", true},
    // Declarations end with ";", the last field of a RECORD before END too.
    {"record, last field with ;", "PROGRAM T; TYPE P = RECORD A, B: REAL; END; BEGIN END.", true},
    {"record, last field without ;", "PROGRAM T; TYPE P = RECORD A, B: REAL END; BEGIN END.", false},
    {"VAR without ;", "PROGRAM T; VAR R: REAL BEGIN END.", false},
    {"CONST without ;", "PROGRAM T; CONST N = 3 BEGIN END.", false},
    // Parameter groups are separated by ";", none before ")".
    {"parameters separated", "PROGRAM T; PROCEDURE P(A: REAL; VAR B: REAL); BEGIN END; BEGIN END.", true},
    {"parameters with ; before )", "PROGRAM T; PROCEDURE P(A: REAL; VAR B: REAL;); BEGIN END; BEGIN END.", false},
};

TEST(SemicolonRule, RequiredAllowedAndRefused) {
  for (const TSemicolonCase& c : kCases) {
    const test_support::TCompileResult r = CompileScript(c.source);
    EXPECT_EQ(r.errorCount == 0, c.compiles) << c.name << ": " << c.source << " (" << r.errorCount << " errors)";
  }
}

}  // namespace
}  // namespace zelkor
