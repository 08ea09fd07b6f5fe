PROGRAM TEST0;
VAR I: INTEGER;
    C: CHAR;
BEGIN
  WHILE I < 10 DO I := I + 1;
  REPEAT I := I - 1; I := I - 1 UNTIL I <= 0;
  FOR I := 1 TO 10 DO BEGIN C := "x"; C := "y" END;
  FOR C := "z" DOWNTO "a" DO I := I + 1;
END.
