{$mode objfpc}{$R+}
PROGRAM COMPARE;
VAR B, D: BOOLEAN; X, I, N: INTEGER;
BEGIN
  X := 1000;
  B := X > 0;
  IF B = (5 > 0) THEN WRITELN('same') ELSE WRITELN('differ');
  D := X < 0;
  IF D < B THEN WRITELN('false below true');
  IF (B <> D) AND (B OR D) AND NOT (B AND D) THEN WRITELN('logic');
  N := 0;
  FOR I := 2147483645 TO 2147483647 DO N := N + 1;
  FOR I := -2147483647 - 1 + 2 DOWNTO -2147483647 - 1 DO N := N + 10;
  WRITELN('iterations ', N);
  FOR B := FALSE TO TRUE DO IF B THEN WRITELN('up to true');
  WRITELN(7 DIV (-2), ' ', 7 MOD (-2), ' ', -7 DIV 2, ' ', -7 MOD 2);
END.
