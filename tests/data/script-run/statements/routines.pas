PROGRAM ROUTINES;
TYPE VEC = ARRAY [1..3] OF INTEGER;
     PT = RECORD X, Y: REAL; END;
VAR A, B: VEC; P, Q: PT; K, N: INTEGER;

FUNCTION FIB(N: INTEGER): INTEGER;
BEGIN
  IF N < 2 THEN FIB := N ELSE FIB := FIB(N - 1) + FIB(N - 2);
END;

PROCEDURE SWAP(VAR X, Y: INTEGER);
VAR T: INTEGER;
BEGIN
  T := X; X := Y; Y := T;
END;

PROCEDURE OUTER(D: INTEGER);
VAR L: INTEGER;
  PROCEDURE INNER;
  BEGIN
    L := L + D;
  END;
BEGIN
  L := 100;
  INNER; INNER;
  WRITELN(L:1);
END;

FUNCTION SUM(V: VEC): INTEGER;
VAR I, S: INTEGER;
BEGIN
  S := 0;
  FOR I := 1 TO 3 DO S := S + V[I];
  SUM := S;
END;

BEGIN
  WRITELN(FIB(20):1);
  K := 1; N := 2;
  SWAP(K, N);
  WRITELN(K:1, N:2);
  OUTER(7);
  FOR K := 1 TO 3 DO A[K] := K * K;
  B := A;
  A[1] := 50;
  WRITELN(SUM(A):1, SUM(B):3);
  P.X := 1.5; P.Y := -2;
  Q := P;
  P.X := 0;
  WRITELN(Q.X:6:2, Q.Y:6:2, P.X:6:2);
END.
// expect: 6765
// expect: 2 1
// expect: 114
// expect: 63 14
// expect:   1.50 -2.00  0.00
