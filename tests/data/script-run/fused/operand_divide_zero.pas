// Operands used at once by integer operations, then a division by a
// variable holding zero inside an expression.
PROGRAM OPERANDS;
VAR X, Y, Z, M: INTEGER;
BEGIN
  X := 17; Y := -5; M := -2147483647 - 1;
  WRITELN(X * 3 - 2, ' ', X DIV 4, ' ', X MOD 5, ' ', Y DIV 2, ' ', Y MOD 3);
  WRITELN(X + Y, ' ', X - Y, ' ', X * Y, ' ', X DIV Y, ' ', X MOD Y);
  WRITELN(X > Y, ' ', X = 17, ' ', Y <> -5, ' ', X <= Y, ' ', Y >= -5, ' ', X < 18);
  Z := -1;
  WRITELN(M DIV Z, ' ', M MOD Z, ' ', M DIV (-1), ' ', M MOD (-1), ' ', M * Z);
  WRITELN(2147483647 + X, ' ', M - X);
  Z := 0;
  WRITELN(X MOD 7 + (X + 1) DIV Z);
  WRITELN('not reached');
END.
// state: 3
// expect: 49 4 2 -2 -2
// expect: 12 22 -85 -3 2
// expect: T T F F T T
// expect: -2147483648 0 -2147483648 0 -2147483648
// expect: -2147483632 2147483631
// expect:
// expect: halt at 166 because of division by zero
// expect:
// expect: -1
// expect:     M = -2147483648
// expect:     Z = 0
// expect:     Y = -5
// expect:     X = 17
