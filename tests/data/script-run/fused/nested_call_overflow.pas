// f(x - 1) on an outer routine's variable, recursing until the stack is full.
PROGRAM DEEPNESTED;
VAR N: INTEGER;
PROCEDURE OUTER(A: INTEGER);
VAR L: INTEGER;
  PROCEDURE INNER(B: INTEGER);
  BEGIN
    L := B;
    INNER(L - 1);
  END;
BEGIN
  L := A;
  INNER(A - 1);
END;
BEGIN
  N := 5;
  OUTER(N + 1);
END.
// state: 5
// expect:
// expect: halt at 5 because of storage overflow
// expect:
// expect:  INNER called at 7
// expect:     B = -491
// expect:
// expect:  INNER called at 7
// expect:     B = -490
// expect:
// expect:  INNER called at 7
// expect:     B = -489
// expect:
// expect:  INNER called at 7
// expect:     B = -488
// expect:
// expect:  INNER called at 7
// expect:     B = -487
// expect:
// expect:  INNER called at 7
// expect:     B = -486
// expect:
// expect:  INNER called at 7
// expect:     B = -485
// expect:
// expect:  INNER called at 7
// expect:     B = -484
// expect:
// expect:  INNER called at 7
// expect:     B = -483
// expect:
// expect: -1
// expect:     N = 5
