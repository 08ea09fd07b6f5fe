PROGRAM SIMPSON;
CONST STEPS = 200000;
VAR K, I: INTEGER;
    H, X, S, F, TOTAL: REAL;

FUNCTION G(KIND: INTEGER; X: REAL): REAL;
BEGIN
  IF KIND = 1 THEN G := SIN(X) * COS(X / 2)
  ELSE IF KIND = 2 THEN G := EXP(-X * X / 8)
  ELSE IF KIND = 3 THEN G := SQRT(X + 1) * LN(X + 2)
  ELSE G := ARCTAN(X) / (1 + SQR(X));
END;

BEGIN
  TOTAL := 0;
  FOR K := 1 TO 4 DO
  BEGIN
    H := 3 / STEPS;
    S := G(K, 0) + G(K, 3);
    FOR I := 1 TO STEPS - 1 DO
    BEGIN
      X := I * H;
      F := G(K, X);
      IF I MOD 2 = 1 THEN S := S + 4 * F ELSE S := S + 2 * F
    END;
    S := S * H / 3;
    WRITELN(K:1, ' ', S:16:12);
    TOTAL := TOTAL + S
  END;
  WRITELN(TOTAL:16:12);
END.
