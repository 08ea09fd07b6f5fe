PROGRAM test0;
{ Integers are converted where a real is needed; "^" and "/" are always real. }
VAR X: REAL;
    I: INTEGER;
BEGIN
  X := 3;
  X := 7 / 2;
  X := 2 ^ 3;
  X := -2 ^ 2;
  I := -I * 2 + 7 DIV 2 - 7 MOD 2;
  X := X + I;
END.
