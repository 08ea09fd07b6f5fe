PROGRAM MATHERR;
VAR R: REAL;
BEGIN
  R := ARCSIN(2);
END.
// state: 21
// expect: 
// expect: halt at 3 because of Error in ARCSIN: argument outside -1 ... 1
// expect: 
// expect: -1
// expect:     R = undefined
