PROGRAM ERR;
VAR R: REAL;
BEGIN
  R := 1;
  R := LN(0);
END.
// state: 13
// expect-last: halt at 7 because of Ln error
// expect-last: 
// expect-last: -1
// expect-last:     R =  1.0000000
