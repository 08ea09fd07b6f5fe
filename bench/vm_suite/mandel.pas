PROGRAM MANDEL;
VAR ROW, COL, N, TOTAL: INTEGER;
    CR, CI, X, Y, T: REAL;
BEGIN
  TOTAL := 0;
  FOR ROW := 0 TO 119 DO
  BEGIN
    FOR COL := 0 TO 239 DO
    BEGIN
      CR := -2.2 + COL * 0.0125;
      CI := -1.2 + ROW * 0.02;
      X := 0; Y := 0; N := 0;
      WHILE (N < 200) AND (X * X + Y * Y <= 4) DO
      BEGIN
        T := X * X - Y * Y + CR;
        Y := 2 * X * Y + CI;
        X := T;
        N := N + 1
      END;
      TOTAL := TOTAL + N;
      IF (ROW MOD 4 = 0) AND (COL MOD 4 = 0) THEN
        IF N >= 200 THEN WRITE('#')
        ELSE IF N > 20 THEN WRITE('+')
        ELSE IF N > 6 THEN WRITE('.')
        ELSE WRITE(' ')
    END;
    IF ROW MOD 4 = 0 THEN WRITELN
  END;
  WRITELN(TOTAL:1);
END.
