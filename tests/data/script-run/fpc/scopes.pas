{$mode objfpc}{$R+}
PROGRAM SCOPES;
VAR G, I: INTEGER;

PROCEDURE LEVEL1(A: INTEGER);
VAR L1: INTEGER;
  PROCEDURE LEVEL2(VAR B: INTEGER);
  VAR L2: INTEGER;
    FUNCTION LEVEL3(C: INTEGER): INTEGER;
    BEGIN
      L1 := L1 + C;
      L2 := L2 * 2;
      G := G - 1;
      LEVEL3 := L1 + L2 + A;
    END;
  BEGIN
    L2 := 3;
    B := LEVEL3(10) + LEVEL3(20);
    WRITELN('level2 ', L2, ' ', B);
  END;
BEGIN
  L1 := A;
  LEVEL2(A);
  WRITELN('level1 ', L1, ' ', A);
  IF A < 300 THEN LEVEL1(A + 200);
END;

BEGIN
  G := 100;
  FOR I := 1 TO 2 DO LEVEL1(I);
  WRITELN('global ', G);
END.
