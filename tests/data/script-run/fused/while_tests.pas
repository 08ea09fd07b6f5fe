{$mode objfpc}
// WHILE tests that fail at once; bodies ending in x := x + c or x := y + z.
PROGRAM WHILES;
VAR I, S, D: INTEGER;
BEGIN
  I := 10; S := 0;
  WHILE I < 10 DO S := S + 1;
  WRITELN(S);
  WHILE I <> 10 DO BEGIN S := S + 1; I := I + 1 END;
  WRITELN(S, ' ', I);
  WHILE I > 10 DO I := I - 1;
  WRITELN(I);
  D := 3; S := 0; I := 0;
  WHILE I < 12 DO BEGIN S := S + I; I := I + D END;
  WRITELN(S, ' ', I);
  WHILE I >= 0 DO I := I - D;
  WRITELN(I);
  I := 0; S := 0;
  WHILE I <= 4 DO BEGIN I := I + 1; S := S - I END;
  WRITELN(S);
  I := 0; S := 0;
  WHILE I = 0 DO BEGIN S := S + 1; I := S - D END;
  WRITELN(S, ' ', I);
END.
// expect: 0
// expect: 0 10
// expect: 10
// expect: 18 12
// expect: -3
// expect: -15
// expect: 1 -2
