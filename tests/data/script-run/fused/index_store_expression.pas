// a[i + c] := literal (index, literal, store fused), then past the range.
PROGRAM INDEXEXPR;
VAR A: ARRAY [0..2] OF INTEGER; I: INTEGER;
BEGIN
  I := 1;
  A[I + 1] := 4;
  A[I - 1] := 3;
  WRITELN(A[0]:1, A[2]:2);
  A[I + 2] := 5;
  WRITELN('not reached');
END.
// state: 4
// expect: 3 4
// expect:
// expect: halt at 34 because of invalid index
// expect:
// expect: -1
// expect:     I = 1
