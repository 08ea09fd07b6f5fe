{$mode objfpc}{$R+}
PROGRAM PRIMES;
CONST N = 500;
VAR SIEVE: ARRAY [2..500] OF BOOLEAN;
    I, J, COUNT, LAST: INTEGER;
BEGIN
  FOR I := 2 TO N DO SIEVE[I] := TRUE;
  I := 2;
  WHILE I * I <= N DO
  BEGIN
    IF SIEVE[I] THEN
    BEGIN
      J := I * I;
      WHILE J <= N DO BEGIN SIEVE[J] := FALSE; J := J + I END
    END;
    I := I + 1
  END;
  COUNT := 0;
  FOR I := 2 TO N DO
    IF SIEVE[I] THEN
    BEGIN
      COUNT := COUNT + 1;
      LAST := I;
      IF COUNT MOD 10 = 0 THEN WRITELN(I:5) ELSE WRITE(I:5)
    END;
  WRITELN;
  WRITELN('count ', COUNT, ' last ', LAST);
END.
