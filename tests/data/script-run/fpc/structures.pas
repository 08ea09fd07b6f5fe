{$mode objfpc}{$R+}
PROGRAM STRUCTS;
TYPE ROW = ARRAY [1..3] OF INTEGER;
     MAT = ARRAY [1..3] OF ROW;
     PERSON = RECORD AGE: INTEGER; HEIGHT: REAL; CODES: ROW; END;
VAR A, B, C: MAT;
    V: ARRAY [1..12] OF INTEGER;
    P, Q: PERSON;
    I, J, K, T: INTEGER;
    SWAPPED: BOOLEAN;

PROCEDURE MULTIPLY(X, Y: MAT; VAR Z: MAT);
VAR I, J, K, S: INTEGER;
BEGIN
  FOR I := 1 TO 3 DO
    FOR J := 1 TO 3 DO
    BEGIN
      S := 0;
      FOR K := 1 TO 3 DO S := S + X[I][K] * Y[K, J];
      Z[I, J] := S
    END;
END;

PROCEDURE GROW(VAR WHO: PERSON; YEARS: INTEGER);
BEGIN
  WHO.AGE := WHO.AGE + YEARS;
  WHO.HEIGHT := WHO.HEIGHT * 1.25;
  WHO.CODES[2] := WHO.CODES[1] * 10;
END;

BEGIN
  FOR I := 1 TO 3 DO
    FOR J := 1 TO 3 DO
    BEGIN
      A[I, J] := I + J;
      B[I][J] := I * J - 2
    END;
  MULTIPLY(A, B, C);
  FOR I := 1 TO 3 DO WRITELN(C[I, 1]:6, C[I, 2]:6, C[I, 3]:6);
  FOR I := 1 TO 12 DO V[I] := (I * 7919) MOD 31 - 15;
  REPEAT
    SWAPPED := FALSE;
    FOR I := 1 TO 11 DO
      IF V[I] > V[I + 1] THEN
      BEGIN
        T := V[I]; V[I] := V[I + 1]; V[I + 1] := T;
        SWAPPED := TRUE
      END
  UNTIL NOT SWAPPED;
  FOR I := 1 TO 12 DO WRITE(V[I]:4);
  WRITELN;
  P.AGE := 30; P.HEIGHT := 1.6; P.CODES[1] := 7; P.CODES[2] := 0; P.CODES[3] := -1;
  Q := P;
  GROW(P, 5);
  WRITELN(P.AGE, ' ', P.HEIGHT:6:3, ' ', P.CODES[2], ' ', Q.AGE, ' ', Q.HEIGHT:6:3, ' ', Q.CODES[2]);
  K := 0;
  FOR I := 3 DOWNTO -3 DO K := K * 3 + I;
  WRITELN(K);
END.
