{$mode objfpc}{$R+}
PROGRAM REALNUMS;
VAR X, Y, S, TERM: REAL;
    I, N: INTEGER;

FUNCTION NEWTON(A: REAL): REAL;
VAR G: REAL; K: INTEGER;
BEGIN
  G := A;
  FOR K := 1 TO 30 DO G := (G + A / G) / 2;
  NEWTON := G;
END;

FUNCTION POWI(B: REAL; E: INTEGER): REAL;
VAR R: REAL;
BEGIN
  R := 1;
  WHILE E > 0 DO BEGIN R := R * B; E := E - 1 END;
  POWI := R;
END;

BEGIN
  WRITELN(NEWTON(2):12:9, NEWTON(1234.5678):14:7);
  S := 0; TERM := 1;
  FOR I := 1 TO 20 DO BEGIN S := S + TERM; TERM := TERM / I END;
  WRITELN(S:15:11);
  X := -3.75; Y := 1.0E-3;
  WRITELN(X * Y:12:7, X / 7:12:7, -X - Y:10:4, POWI(1.5, 7):12:6);
  N := 7;
  X := N / 2;
  WRITELN(X:6:2, N DIV 2, ' ', -N DIV 2, ' ', -N MOD 3, ' ', N MOD (-3));
  IF (X > 3.4) AND NOT (X >= 3.6) THEN WRITELN('between') ELSE WRITELN('outside');
  WRITELN(ABS(X - 10):8:3, SQR(X):8:3, SQRT(2.25):6:2, SIN(0.5):9:6, COS(0.5):9:6, ARCTAN(0.5):9:6);
  WRITELN(LN(10):10:7, EXP(2.5):12:7, TRUNC(-7.9), ' ', ROUND(-7.6), ' ', ROUND(7.4));
END.
