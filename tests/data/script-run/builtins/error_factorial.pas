PROGRAM FACBIG;
BEGIN
  WRITE(FAC(50001));
END.
// state: 21
// expect: 
// expect: halt at 1 because of Error in FAC: Factorial of 50001 is too large (at most 50000)
// expect: 
// expect: -1
