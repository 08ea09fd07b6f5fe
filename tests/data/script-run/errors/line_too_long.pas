PROGRAM LONGLINE;
VAR I: INTEGER;
BEGIN
  FOR I := 1 TO 14 DO WRITE(5);
END.
// state: 7
// expect: 5555555555555
// expect: halt at 5 because of line too long
// expect: 
// expect: -1
// expect:     I = 14
