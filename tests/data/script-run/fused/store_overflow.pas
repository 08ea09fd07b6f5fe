// A real product too large for a real, in an assignment: reported at the
// multiplication.
PROGRAM OVERFLOW;
VAR X, Y: REAL;
    N: INTEGER;
BEGIN
  X := 1000.0;
  FOR N := 1 TO 6 DO X := X * X;
  WRITELN(X > 1000.0);
  Y := X * X;
  WRITELN('not reached');
END.
// state: 10
// expect: T
// expect: 
// expect: halt at 21 because of mul error
// expect: 
// expect: -1
// expect:     N = 6
// expect:     Y = undefined
// expect:     X = 1000000000000000040900880208761398001286019738266296957960021713442094663491997727554362004538245197373563261847757813447631532786297905940174312186739777303375354598782943738754654264509857792.0000000
