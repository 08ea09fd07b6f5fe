PROGRAM SIEVE;
VAR F: ARRAY [2..2980] OF BOOLEAN;
    R, I, J, C: INTEGER;
BEGIN
  FOR R := 1 TO 3000 DO
  BEGIN
    FOR I := 2 TO 2980 DO F[I] := TRUE;
    C := 0;
    FOR I := 2 TO 2980 DO
      IF F[I] THEN
      BEGIN
        C := C + 1;
        J := I + I;
        WHILE J <= 2980 DO BEGIN F[J] := FALSE; J := J + I END
      END
  END;
  WRITELN(C:1);
END.
