PROGRAM BADREAL;
VAR R: REAL;
BEGIN
  READ(R);
END.
// input: R=12,5
// state: 9
// expect: 
// expect: halt at 1 because of invalid data
// expect: 
// expect: -1
// expect:     R = undefined
