{$mode objfpc}
// Elements by a variable plus or minus a literal in one and two dimensions,
// assignments ending in each kind of operation, real constants, two-variable
// operations and comparisons deciding jumps, checked against Free Pascal.
PROGRAM FORMS;
TYPE ROW = ARRAY [0..6] OF INTEGER;
VAR G: ARRAY [0..6] OF ROW;
    R: ARRAY [1..6] OF REAL;
    I, J, K, N, S: INTEGER;
    X, Y, Z: REAL;
BEGIN
  FOR I := 0 TO 6 DO
    FOR J := 0 TO 6 DO G[I][J] := (I * 7 + J * 3) MOD 5 - 2;
  FOR I := 1 TO 6 DO R[I] := I / 4 - 0.6;
  S := 0;
  FOR I := 1 TO 5 DO
    FOR J := 1 TO 5 DO
    BEGIN
      N := G[I - 1][J - 1] + G[I - 1][J + 1] + G[I + 1][J] - G[I][J - 1] * G[I][J];
      IF N > S THEN S := N;
      IF (N = 0) OR ((N < 0) AND (G[I][J] <> -2)) THEN S := S + 1
    END;
  WRITELN(S);
  X := 0; Y := 1;
  FOR I := 1 TO 5 DO
  BEGIN
    X := X + R[I + 1] * R[I] / (I + 1);
    Y := Y * 0.75 - R[I];
    Z := -Y;
    IF X < 0 THEN X := X - 0.125;
    IF Y >= Z THEN Y := Y / 2;
    K := I * I - J;
    J := K DIV I + K MOD 3;
    N := J - K
  END;
  WRITELN(X:12:6, Y:12:6, Z:12:6, J:5, K:5, N:5);
  N := 0; I := 1; J := 40;
  WHILE I < J DO BEGIN I := I + 3; J := J - 2; N := N + J MOD I END;
  REPEAT N := N - 7 UNTIL N <= 0;
  WRITELN(I, ' ', J, ' ', N);
END.
// expect: 3
// expect:     0.177000   -0.938135    0.938135    4   21  -17
// expect: 25 24 -6
