// A FOR loop whose whole body is a[i] := literal runs past the array's end.
PROGRAM STORERANGE;
VAR A: ARRAY [1..3] OF INTEGER; I, N: INTEGER;
BEGIN
  FOR I := 1 TO 3 DO A[I] := 5;
  WRITELN(A[1]:1, A[2]:2, A[3]:2);
  N := 0;
  FOR I := 2 TO 4 DO A[I] := 9;
  WRITELN('not reached');
END.
// state: 4
// expect: 5 5 5
// expect:
// expect: halt at 38 because of invalid index
// expect:
// expect: -1
// expect:     N = 0
// expect:     I = 4
