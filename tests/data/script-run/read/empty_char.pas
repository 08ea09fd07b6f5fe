PROGRAM EMPTYCH;
VAR C: CHAR;
BEGIN
  READ(C);
END.
// state: 9
// expect: 
// expect: halt at 1 because of invalid data
// expect: 
// expect: -1
// expect:     C = undefined
