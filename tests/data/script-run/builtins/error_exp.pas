PROGRAM ERR;
VAR R: REAL;
BEGIN
  R := 1;
  R := EXP(1000);
END.
// state: 21
// expect-last: halt at 7 because of Error in EXP: no finite result
// expect-last: 
// expect-last: -1
// expect-last:     R =  1.0000000
