PROGRAM PARTICLES;
TYPE PARTICLE = RECORD
       X, Y, VX, VY: REAL;
       BOUNCES: INTEGER;
     END;
VAR P: ARRAY [1..150] OF PARTICLE;
    I, STEP, SEED, HITS: INTEGER;
    E: REAL;
BEGIN
  SEED := 7;
  FOR I := 1 TO 150 DO
  BEGIN
    SEED := (SEED * 8121 + 28411) MOD 134456;
    P[I].X := SEED MOD 1000 / 10;
    P[I].Y := SEED DIV 1000 / 1.5;
    P[I].VX := (SEED MOD 37 - 18) / 4;
    P[I].VY := (SEED MOD 23 - 11) / 3;
    P[I].BOUNCES := 0
  END;
  FOR STEP := 1 TO 8000 DO
    FOR I := 1 TO 150 DO
    BEGIN
      P[I].X := P[I].X + P[I].VX * 0.01;
      P[I].Y := P[I].Y + P[I].VY * 0.01;
      P[I].VY := P[I].VY - 9.81 * 0.01;
      IF (P[I].X < 0) OR (P[I].X > 100) THEN
      BEGIN P[I].VX := -P[I].VX; P[I].BOUNCES := P[I].BOUNCES + 1 END;
      IF P[I].Y < 0 THEN
      BEGIN P[I].VY := -P[I].VY * 0.9; P[I].Y := -P[I].Y; P[I].BOUNCES := P[I].BOUNCES + 1 END
    END;
  E := 0; HITS := 0;
  FOR I := 1 TO 150 DO
  BEGIN
    E := E + 0.5 * (P[I].VX * P[I].VX + P[I].VY * P[I].VY) + 9.81 * P[I].Y;
    HITS := HITS + P[I].BOUNCES
  END;
  WRITELN(E:18:8, ' ', HITS:1);
END.
