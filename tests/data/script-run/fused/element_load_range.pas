// Array elements and record fields read by a variable index, then an index
// past the range in the middle of an expression.
PROGRAM ELEMENTS;
TYPE ROW = ARRAY [0..3] OF INTEGER;
     POINT = RECORD X, Y: REAL; TAG: INTEGER; END;
VAR G: ARRAY [1..3] OF ROW;
    P: ARRAY [1..2] OF POINT;
    I, J, S: INTEGER;
BEGIN
  FOR I := 1 TO 3 DO
    FOR J := 0 TO 3 DO G[I][J] := I * 10 + J;
  S := 0;
  FOR I := 1 TO 3 DO
    FOR J := 0 TO 3 DO S := S + G[I][J] * (J + 1);
  WRITELN(S:1, ' ', G[2][3]:1, ' ', G[3, 0]:1);
  P[1].X := 1.5; P[1].Y := -2.25; P[1].TAG := 7;
  P[2] := P[1];
  P[2].TAG := P[1].TAG * 2;
  I := 2;
  WRITELN(P[I].X + P[I].Y:8:3, ' ', P[I].TAG:1, ' ', P[I - 1].TAG:1);
  J := 4;
  S := G[1][0] + G[I][J];
  WRITELN('not reached');
END.
// state: 4
// expect: 660 23 30
// expect:   -0.750 14 7
// expect:
// expect: halt at 160 because of invalid index
// expect:
// expect: -1
// expect:     S = 660
// expect:     J = 4
// expect:     I = 2
