PROGRAM CHREAD;
VAR C: CHAR; A: ARRAY ["a".."c"] OF INTEGER;
BEGIN
  READ(C);
  IF C = "b" THEN WRITELN('same') ELSE WRITELN('differ');
  A[C] := 7;
  WRITELN(A[C]:1);
END.
// input: C=b
// expect: same
// expect: 7
