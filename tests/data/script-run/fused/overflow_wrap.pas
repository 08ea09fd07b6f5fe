{$mode objfpc}{$R-}  // integers wrap at 32 bits here, as in the script language
// x := x + c, x := y + z and FOR bodies wrap at the integer limits.
PROGRAM WRAP;
VAR X, Y, Z, I: INTEGER;
BEGIN
  X := 2147483647;
  X := X + 1;
  WRITELN(X);
  X := X - 1;
  WRITELN(X);
  X := 2147483645;
  FOR I := 1 TO 5 DO X := X + 1;
  WRITELN(X);
  X := -2147483647;
  FOR I := 1 TO 3 DO X := X - 1;
  WRITELN(X);
  Y := 2147483647; Z := 2;
  X := Y + Z;
  WRITELN(X);
  X := -Y - Z;
  WRITELN(X);
  Z := -2;
  X := Y - Z;
  WRITELN(X);
  Y := X + 2147483647;
  WRITELN(Y);
  X := 2147483647;
  WHILE X > 0 DO X := X + 1;
  WRITELN(X);
END.
// expect: -2147483648
// expect: 2147483647
// expect: -2147483646
// expect: 2147483646
// expect: -2147483647
// expect: 2147483647
// expect: -2147483647
// expect: 0
// expect: -2147483648
