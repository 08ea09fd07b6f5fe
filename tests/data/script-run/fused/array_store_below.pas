// a[i] := literal fused, then its index below the range: the plain index reports.
PROGRAM STOREBELOW;
VAR A: ARRAY [-2..2] OF INTEGER; I: INTEGER;
BEGIN
  I := -2;
  A[I] := 7;
  I := 2;
  A[I] := 8;
  WRITELN(A[-2]:1, A[2]:2);
  I := -3;
  A[I] := 1;
  WRITELN('not reached');
END.
// state: 4
// expect: 7 8
// expect:
// expect: halt at 37 because of invalid index
// expect:
// expect: -1
// expect:     I = -3
