PROGRAM LIFE;
TYPE ROW = ARRAY [0..33] OF INTEGER;
     GRID = ARRAY [0..33] OF ROW;
VAR G, H: GRID;
    I, J, GEN, N, SEED, LIVE, SUM: INTEGER;
BEGIN
  SEED := 3;
  FOR I := 0 TO 33 DO
    FOR J := 0 TO 33 DO
    BEGIN
      G[I][J] := 0; H[I][J] := 0
    END;
  FOR I := 1 TO 32 DO
    FOR J := 1 TO 32 DO
    BEGIN
      SEED := (SEED * 8121 + 28411) MOD 134456;
      IF SEED MOD 3 = 0 THEN G[I][J] := 1
    END;
  FOR GEN := 1 TO 1000 DO
  BEGIN
    FOR I := 1 TO 32 DO
      FOR J := 1 TO 32 DO
      BEGIN
        N := G[I - 1][J - 1] + G[I - 1][J] + G[I - 1][J + 1] + G[I][J - 1] + G[I][J + 1]
           + G[I + 1][J - 1] + G[I + 1][J] + G[I + 1][J + 1];
        IF (N = 3) OR ((N = 2) AND (G[I][J] = 1)) THEN H[I][J] := 1 ELSE H[I][J] := 0
      END;
    G := H
  END;
  LIVE := 0; SUM := 0;
  FOR I := 1 TO 32 DO
    FOR J := 1 TO 32 DO
      IF G[I][J] = 1 THEN BEGIN LIVE := LIVE + 1; SUM := SUM + I * J END;
  WRITELN(LIVE:1, ' ', SUM:1);
END.
