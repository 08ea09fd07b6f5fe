PROGRAM BASIS2;
VAR R: REAL;
BEGIN
  R := BASISTODEZIMAL('..9', '5');
END.
// state: 18
// expect: 
// expect: halt at 3 because of Error in Basis2Dezimal
// expect: 
// expect: -1
// expect:     R = undefined
