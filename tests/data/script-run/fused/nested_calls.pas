{$mode objfpc}
// Fused calls f(x + c) and v := f(x + c) between nested routines (display levels).
PROGRAM NESTED;
VAR G, R: INTEGER;

FUNCTION OUTER(A: INTEGER): INTEGER;
VAR L: INTEGER;
  FUNCTION MIDDLE(B: INTEGER): INTEGER;
  VAR M: INTEGER;
    FUNCTION INNER(C: INTEGER): INTEGER;
    BEGIN
      IF C > 3 THEN INNER := C + L + M + G
      ELSE INNER := INNER(C + 1);
    END;
  BEGIN
    M := B * 10;
    MIDDLE := INNER(L + 1);
  END;
BEGIN
  L := A * 100;
  IF A > 0 THEN OUTER := MIDDLE(A - 1) + OUTER(A - 1)
  ELSE OUTER := MIDDLE(G + 1);
END;

PROCEDURE TREE(D: INTEGER);
  PROCEDURE LEAF(E: INTEGER);
  BEGIN
    G := G + E;
    IF E > 0 THEN LEAF(E - 1);
  END;
BEGIN
  LEAF(D + 2);
  IF D > 0 THEN TREE(D - 1);
END;

BEGIN
  G := 0;
  TREE(2);
  WRITELN(G);
  G := 1;
  R := OUTER(2);
  WRITELN(R);
  R := OUTER(G - 1);
  WRITELN(R);
END.
// expect: 19
// expect: 639
// expect: 25
