PROGRAM ERR;
VAR R: REAL;
BEGIN
  R := 1;
  R := TRUNC(-3.0E9);
END.
// state: 21
// expect-last: halt at 7 because of Error in TRUNC: value outside the integer range
// expect-last: 
// expect-last: -1
// expect-last:     R =  1.0000000
