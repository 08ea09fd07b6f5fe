PROGRAM BOOLS;
VAR B, D: BOOLEAN; X: INTEGER; C: CHAR;
BEGIN
  X := 1000;
  B := X > 0;
  IF B = (5 > 0) THEN WRITELN('same') ELSE WRITELN('differ');
  D := NOT B;
  WRITELN(B, D, B AND D, B OR D, NOT D);
  WRITELN(FALSE < TRUE, B <> D);
  C := "Z";
  WRITELN(C > "A", C = "Z", C < "a");
END.
// expect: same
// expect: TFFTT
// expect: TT
// expect: TTT
