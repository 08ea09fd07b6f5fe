// x := y copies an undefined value; arithmetic sees its integer bytes.
PROGRAM UNDEF;
VAR X, Y, Z: INTEGER;
BEGIN
  Y := 3;
  X := Y;
  WRITELN(X:1);
  X := Z;
  WRITELN('copied ', X:1);
  Y := Z + 0;
  WRITELN(Y:1);
  X := X - 0;
  WRITELN(X:1);
  X := Z + 1;
  WRITELN(X:1);
  Y := Y - 1;
  WRITELN(Y:1);
  X := Y DIV 0;
END.
// state: 3
// expect: 3
// expect: copied undefined
// expect: undefined
// expect: undefined
// expect: 1116375952
// expect: 1116375950
// expect:
// expect: halt at 58 because of division by zero
// expect:
// expect: -1
// expect:     Z = undefined
// expect:     Y = 1116375950
// expect:     X = 1116375952
