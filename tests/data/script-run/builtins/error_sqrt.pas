PROGRAM ERR;
VAR R: REAL;
BEGIN
  R := 1;
  R := SQRT(-1);
END.
// state: 12
// expect-last: halt at 8 because of sqr error
// expect-last: 
// expect-last: -1
// expect-last:     R =  1.0000000
