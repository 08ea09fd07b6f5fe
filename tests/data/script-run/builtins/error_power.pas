PROGRAM ERR;
VAR R: REAL;
BEGIN
  R := 1;
  R := POWER(-8, 0.5);
END.
// state: 21
// expect-last: halt at 9 because of Error in POWER: no finite result
// expect-last: 
// expect-last: -1
// expect-last:     R =  1.0000000
