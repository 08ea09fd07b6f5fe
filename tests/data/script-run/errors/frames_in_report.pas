PROGRAM FRAMES;
VAR G: INTEGER;
PROCEDURE P(A: INTEGER; VAR B: INTEGER);
VAR L: REAL; F: BOOLEAN;
BEGIN
  L := 0.5;
  B := A DIV (A - A);
END;
BEGIN
  G := 7;
  P(3, G);
END.
// state: 3
// expect: 
// expect: halt at 8 because of division by zero
// expect: 
// expect:  P called at 17
// expect:     F = undefined
// expect:     L =  0.5000000
// expect:     B = 7
// expect:     A = 3
// expect: 
// expect: -1
// expect:     G = 7
