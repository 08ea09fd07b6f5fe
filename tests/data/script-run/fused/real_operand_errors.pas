// Reals used at once by real operations, then a division by a real
// variable holding zero.
PROGRAM REALS;
VAR A, B, Z: REAL;
    I: INTEGER;
BEGIN
  A := 2.5; B := -0.75; I := 3;
  WRITELN(A + B:8:4, A - B:8:4, A * B:8:4, A / B:10:5, I / A:8:4);
  WRITELN(SQRT(A * A):8:4, ABS(B):8:4, SIN(A) + COS(A):10:6, ARCTAN(B):10:6, EXP(B):10:6, LN(A):10:6);
  Z := 0;
  WRITELN(A + 1 / (B * Z));
  WRITELN('not reached');
END.
// state: 3
// expect:   1.7500  3.2500 -1.8750  -3.33333  1.2000
// expect:   2.5000  0.7500 -0.202671 -0.643501  0.472367  0.916291
// expect:
// expect: halt at 88 because of division by zero
// expect:
// expect: -1
// expect:     I = 3
// expect:     Z =  0.0000000
// expect:     B = -0.7500000
// expect:     A =  2.5000000
