// An element assigned to a variable, its index a variable plus a literal
// past the range.
PROGRAM ELEMENTS;
VAR R: ARRAY [-2..2] OF REAL;
    I: INTEGER;
    Q: REAL;
BEGIN
  FOR I := -2 TO 2 DO R[I] := I * 1.5;
  I := 0;
  Q := R[I + 2];
  WRITELN(Q:6:2);
  Q := R[I + 3];
  WRITELN('not reached');
END.
// state: 4
// expect:   3.00
// expect: 
// expect: halt at 35 because of invalid index
// expect: 
// expect: -1
// expect:     Q =  3.0000000
// expect:     I = 0
