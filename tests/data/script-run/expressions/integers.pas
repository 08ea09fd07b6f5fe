PROGRAM INTS;
VAR I, J, K: INTEGER;
BEGIN
  WRITELN(7 DIV (-2):3, 7 MOD (-2):3, -7 MOD 2:3, -7 DIV 2:3);
  I := 2147483647; I := I + 1;
  WRITELN(I:1);
  J := 65536; K := J * J;
  WRITELN(K:1);
  I := -2147483647 - 1;
  J := I DIV (-1); K := I MOD (-1);
  WRITELN(J:1, K:2);
  I := -I;
  WRITELN(I:1);
  WRITELN(-(3 + 4) * 2:1);
END.
// expect:  -3  1 -1 -3
// expect: -2147483648
// expect: 0
// expect: -2147483648 0
// expect: -2147483648
// expect: -14
