PROGRAM FLOW;
VAR I, S: INTEGER; C: CHAR; B: BOOLEAN;
BEGIN
  S := 0;
  FOR I := 1 TO 10 DO S := S + I;
  WRITELN(S:1);
  FOR I := 3 DOWNTO 1 DO WRITE(I:2);
  WRITELN;
  I := 99;
  FOR I := 5 TO 4 DO WRITE('never');
  WRITELN(I:3);
  I := 0;
  WHILE I < 3 DO BEGIN I := I + 1; WRITE(I:2) END;
  WRITELN;
  REPEAT I := I - 1; WRITE(I:2) UNTIL I = 0;
  WRITELN;
  IF I = 0 THEN WRITELN('zero') ELSE WRITELN('not zero');
  IF I <> 0 THEN WRITELN('skipped');
  FOR C := "a" TO "e" DO WRITE(C);
  WRITELN;
  FOR B := FALSE TO TRUE DO WRITE(B);
  WRITELN;
  HALT;
  WRITELN('after halt');
END.
// expect: 55
// expect:  3 2 1
// expect:  99
// expect:  1 2 3
// expect:  2 1 0
// expect: zero
// expect: abcde
// expect: FT
