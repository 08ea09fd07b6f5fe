PROGRAM QUICKSORT;
VAR A: ARRAY [1..1500] OF INTEGER;
    SEED, R, I, CHECK, BAD: INTEGER;

PROCEDURE SORT(LO, HI: INTEGER);
VAR I, J, P, T: INTEGER;
BEGIN
  I := LO; J := HI;
  P := A[(LO + HI) DIV 2];
  REPEAT
    WHILE A[I] < P DO I := I + 1;
    WHILE A[J] > P DO J := J - 1;
    IF I <= J THEN
    BEGIN
      T := A[I]; A[I] := A[J]; A[J] := T;
      I := I + 1; J := J - 1
    END
  UNTIL I > J;
  IF LO < J THEN SORT(LO, J);
  IF I < HI THEN SORT(I, HI);
END;

BEGIN
  SEED := 42; CHECK := 0; BAD := 0;
  FOR R := 1 TO 300 DO
  BEGIN
    FOR I := 1 TO 1500 DO
    BEGIN
      SEED := (SEED * 8121 + 28411) MOD 134456;
      A[I] := SEED
    END;
    SORT(1, 1500);
    FOR I := 2 TO 1500 DO IF A[I - 1] > A[I] THEN BAD := BAD + 1;
    CHECK := (CHECK + A[1] + A[750] * 3 + A[1500] * 7) MOD 1000003
  END;
  WRITELN(CHECK:1, ' ', BAD:1);
END.
