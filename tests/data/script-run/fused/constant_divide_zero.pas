// A real divided by the literal zero.
PROGRAM ZERO;
VAR X, R: REAL;
BEGIN
  X := 3;
  R := X / 0.5;
  WRITELN(R:6:2);
  R := X / 0;
  WRITELN('not reached');
END.
// state: 3
// expect:   6.00
// expect: 
// expect: halt at 18 because of division by zero
// expect: 
// expect: -1
// expect:     R =  6.0000000
// expect:     X =  3.0000000
