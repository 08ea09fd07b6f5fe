PROGRAM Test0;
VAR X: INTEGER;
    B: BOOLEAN;
BEGIN
  IF X = 1 THEN X := 2 ELSE X := 3;
  IF NOT B AND (X <> 0) OR ("A" < "B") THEN X := 4;
END.
