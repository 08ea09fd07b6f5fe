PROGRAM TABLE;
VAR I, J, P: INTEGER;
    X: REAL;
    EVEN: BOOLEAN;
BEGIN
  FOR I := 1 TO 340 DO
  BEGIN
    X := I / 7;
    EVEN := I MOD 2 = 0;
    P := 1;
    FOR J := 1 TO 5 DO P := (P * I) MOD 10007;
    WRITE(I:5, I * I:8, P:7, X:12:5, SQRT(I):13:8, ' ', EVEN);
    IF I MOD 3 = 0 THEN WRITE(' fizz');
    IF I MOD 5 = 0 THEN WRITE(' buzz');
    WRITELN
  END;
END.
