PROGRAM MATHERR;
VAR R: REAL;
BEGIN
  R := ARCSIN(2);
END.
// state: 21
// expect: 
// expect: halt at 3 because of invalid floating point operation in ARCSIN
// expect: 
// expect: -1
// expect:     R = undefined
