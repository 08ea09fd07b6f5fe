PROGRAM MATMUL;
TYPE ROW = ARRAY [1..24] OF REAL;
     MAT = ARRAY [1..24] OF ROW;
VAR A, B, C: MAT;
    I, J, K, R: INTEGER;
    S, TR: REAL;
BEGIN
  FOR I := 1 TO 24 DO
    FOR J := 1 TO 24 DO
    BEGIN
      A[I][J] := (I * J MOD 7 + 1) / 8;
      B[I][J] := (I + 2 * J) MOD 5 - 1.5
    END;
  FOR R := 1 TO 200 DO
  BEGIN
    FOR I := 1 TO 24 DO
      FOR J := 1 TO 24 DO
      BEGIN
        S := 0;
        FOR K := 1 TO 24 DO S := S + A[I][K] * B[K][J];
        C[I][J] := S
      END;
    TR := 0;
    FOR I := 1 TO 24 DO TR := TR + ABS(C[I][I]);
    FOR I := 1 TO 24 DO
      FOR J := 1 TO 24 DO A[I][J] := C[I][J] / TR
  END;
  WRITELN(TR:16:10, A[1][1]:16:12, A[24][24]:16:12);
END.
