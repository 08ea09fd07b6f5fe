PROGRAM ERR;
VAR R: REAL;
BEGIN
  R := 1;
  R := TAN(1.0E308 * 10);
END.
// state: 10
// expect-last: halt at 8 because of mul error
// expect-last: 
// expect-last: -1
// expect-last:     R =  1.0000000
