PROGRAM ASSIGN;
VAR I: INTEGER; R: REAL; B: BOOLEAN; C: CHAR;
BEGIN
  I := 42; R := 2.5; B := TRUE; C := "x";
  WRITE(I); WRITE(' '); WRITE(R); WRITE(' '); WRITE(B); WRITE(C);
  WRITELN;
  WRITELN(I:5, R:8, R:8:2, B:3, C:3);
END.
// expect: 42  2.5000000 Tx
// expect:    42       2    2.50  T  x
