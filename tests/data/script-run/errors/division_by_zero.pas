PROGRAM DIVZERO;
VAR X: INTEGER; Y: REAL;
BEGIN
  X := 1 DIV 0;
END.
// state: 3
// expect: 
// expect: halt at 3 because of division by zero
// expect: 
// expect: -1
// expect:     Y = undefined
// expect:     X = undefined
