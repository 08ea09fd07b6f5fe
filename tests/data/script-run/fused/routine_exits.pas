{$mode objfpc}
// IF ... ELSE at the end of a routine: the jump goes straight to its exit.
PROGRAM EXITS;
VAR R, K: INTEGER;

FUNCTION SIGN(N: INTEGER): INTEGER;
BEGIN
  IF N > 0 THEN SIGN := 1
  ELSE IF N < 0 THEN SIGN := -1
  ELSE SIGN := 0;
END;

PROCEDURE SHOW(N: INTEGER);
BEGIN
  IF N > 0 THEN WRITE('+')
  ELSE WRITE('-');
END;

FUNCTION COUNT(N: INTEGER): INTEGER;
VAR C: INTEGER;
BEGIN
  C := 0;
  WHILE N > 0 DO BEGIN C := C + 1; N := N - 2 END;
  IF C > 2 THEN COUNT := C ELSE COUNT := -C;
END;

BEGIN
  FOR K := -2 TO 2 DO BEGIN R := SIGN(K); WRITE(R:3) END;
  WRITELN;
  FOR K := -1 TO 1 DO SHOW(K);
  WRITELN;
  WRITELN(COUNT(3), ' ', COUNT(9));
END.
// expect:  -1 -1  0  1  1
// expect: --+
// expect: -2 5
