PROGRAM BADINT;
VAR I: INTEGER;
BEGIN
  READ(I);
END.
// input: I=12x
// state: 9
// expect: 
// expect: halt at 1 because of invalid data
// expect: 
// expect: -1
// expect:     I = undefined
