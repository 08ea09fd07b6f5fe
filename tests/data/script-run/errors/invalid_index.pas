PROGRAM BADINDEX;
VAR A: ARRAY [1..3] OF INTEGER; I: INTEGER;
BEGIN
  I := 4;
  A[I] := 1;
END.
// state: 4
// expect: 
// expect: halt at 5 because of invalid index
// expect: 
// expect: -1
// expect:     I = 4
