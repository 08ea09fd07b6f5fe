{$mode objfpc}{$R+}
PROGRAM CONSTS;
CONST A = 2.5; B = -A; C = -B; D = +B; E = -0.125; F = -E;
      N = -5; M = -N; K = -M; L = +N;
VAR X: REAL;
BEGIN
  WRITELN(B:0:2);
  WRITELN(A:6:2, B:6:2, C:6:2, D:6:2, E:8:3, F:8:3);
  WRITELN(N, ' ', M, ' ', K, ' ', L);
  X := B * 2 - A;
  WRITELN(X:0:3, ' ', -B:0:2, ' ', A + B:0:2, ' ', B / 4:0:4, ' ', M * B:0:2, ' ', -C - E:0:3);
  IF B < 0 THEN WRITELN('B below zero');
  IF C = A THEN WRITELN('minus of a minus');
END.
