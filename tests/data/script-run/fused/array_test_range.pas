// IF a[i] fused in a FOR loop, then with the index past the range.
PROGRAM TESTRANGE;
VAR F: ARRAY [1..4] OF BOOLEAN; I, N: INTEGER;
BEGIN
  FOR I := 1 TO 4 DO F[I] := FALSE;
  F[2] := TRUE; F[4] := TRUE;
  N := 0;
  FOR I := 1 TO 4 DO IF F[I] THEN N := N + I;
  WRITELN(N:1);
  I := 5;
  IF F[I] THEN WRITELN('true') ELSE WRITELN('false');
  WRITELN('not reached');
END.
// state: 4
// expect: 6
// expect:
// expect: halt at 47 because of invalid index
// expect:
// expect: -1
// expect:     N = 6
// expect:     I = 5
