PROGRAM COLUMNS;
VAR I: INTEGER;
BEGIN
  FOR I := 1 TO 13 DO WRITE(5);
  WRITELN;
  WRITE(FAC(3));
  FOR I := 1 TO 13 DO WRITE(5);
  WRITELN;
  WRITE(1.5:132:2);
  WRITELN;

END.
// expect: 5555555555555
// expect: 65555555555555
// expect:                                                                                                                                 1.50
