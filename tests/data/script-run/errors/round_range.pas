PROGRAM ROUNDBIG;
VAR I: INTEGER;
BEGIN
  I := ROUND(2147483647.4);
  WRITELN(I:1);
  I := TRUNC(-2147483648.9);
  WRITELN(I:1);
  I := ROUND(1.0E10);
END.
// state: 21
// expect: 2147483647
// expect: -2147483648
// expect: 
// expect: halt at 19 because of Error in ROUND: value outside the integer range
// expect: 
// expect: -1
// expect:     I = -2147483648
