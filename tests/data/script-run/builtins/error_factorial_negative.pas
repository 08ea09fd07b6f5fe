PROGRAM FACNEG;
BEGIN
  WRITE(FAC(-5));
END.
// state: 21
// expect: 
// expect: halt at 2 because of Error in FAC: Factorial undefined : -5
// expect: 
// expect: -1
