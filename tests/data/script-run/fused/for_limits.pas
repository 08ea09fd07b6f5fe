{$mode objfpc}{$R-}  // integers wrap at 32 bits here, as in the script language
// FOR loops at the integer limits with fused bodies x := x + c and a[i] := c.
PROGRAM FORLIMITS;
VAR I, X, N: INTEGER; A: ARRAY [1..3] OF INTEGER;
BEGIN
  X := 0;
  FOR I := 2147483645 TO 2147483647 DO X := X + 1;
  WRITELN(X, ' ', I);
  X := 0;
  FOR I := 2147483647 TO 2147483647 DO X := X - 1;
  WRITELN(X);
  X := 5;
  FOR I := 2147483647 TO 2147483646 DO X := X + 1;
  WRITELN(X);
  X := 0;
  FOR I := -2147483647 DOWNTO -2147483647 - 1 DO X := X + 3;
  WRITELN(X, ' ', I);
  X := 0;
  FOR I := -2147483647 - 1 TO -2147483647 + 1 DO X := X + 2147483647;
  WRITELN(X);
  N := 2147483647;
  FOR I := N - 2 TO N DO A[I - N + 3] := 6;
  WRITELN(A[1], A[2], A[3]);
  FOR I := 1 TO 0 DO A[I] := 1;
  WRITELN(A[1], A[2], A[3]);
  FOR I := 3 DOWNTO 1 DO A[I] := I;
  WRITELN(A[1], A[2], A[3]);
END.
// expect: 3 2147483647
// expect: -1
// expect: 5
// expect: 6 -2147483648
// expect: 2147483645
// expect: 666
// expect: 666
// expect: 123
