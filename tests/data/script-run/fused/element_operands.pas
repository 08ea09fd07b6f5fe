// Array elements by a variable, or a variable plus or minus a literal, in one
// and two dimensions, of integers, reals and records; loaded, stored, and
// assigned to a variable; then an index past the range inside an expression.
PROGRAM ELEMENTS;
TYPE ROW = ARRAY [0..4] OF INTEGER;
     POINT = RECORD X, Y: REAL; TAG: INTEGER; END;
VAR G: ARRAY [1..4] OF ROW;
    R: ARRAY [-2..2] OF REAL;
    P: ARRAY [1..3] OF POINT;
    I, J, S, T: INTEGER;
    Q: REAL;
PROCEDURE NUDGE(VAR K: INTEGER; D: INTEGER);
BEGIN
  K := G[D][K - 1] + G[D - 1][K + 1];
END;
BEGIN
  FOR I := 1 TO 4 DO
    FOR J := 0 TO 4 DO G[I][J] := I * 10 + J;
  FOR I := -2 TO 2 DO R[I] := I / 4;
  FOR I := 1 TO 3 DO BEGIN P[I].X := I; P[I].Y := -I; P[I].TAG := I * 7 END;
  S := 0;
  FOR I := 2 TO 3 DO
    FOR J := 1 TO 3 DO
      S := S + G[I - 1][J + 1] - G[I + 1][J - 1] * G[I][J];
  I := 2; J := 1;
  T := G[I + 1][J - 1];
  Q := R[I - 3] + R[J + 1] * R[-I];
  WRITELN(S:1, ' ', T:1, ' ', Q:8:4, ' ', R[I]:6:2);
  T := P[I + 1].TAG;
  Q := P[I - 1].X - P[I].Y;
  G[I + 1][J] := P[I].TAG;
  J := 3;
  NUDGE(J, I + 1);
  WRITELN(T:1, ' ', Q:6:2, ' ', G[3][1]:1, ' ', J:1);
  J := 4;
  S := G[I][J - 1] + G[I][J + 1];
  WRITELN('not reached');
END.
// state: 4
// expect: -5878 30  -0.5000   0.50
// expect: 21   3.00 14 56
// expect: 
// expect: halt at 281 because of invalid index
// expect: 
// expect: -1
// expect:     Q =  3.0000000
// expect:     T = 21
// expect:     S = -5878
// expect:     J = 4
// expect:     I = 2
