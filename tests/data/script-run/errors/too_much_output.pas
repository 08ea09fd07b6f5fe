PROGRAM LINES;
VAR I: INTEGER;
BEGIN
  FOR I := 1 TO 400 DO WRITELN;
END.
// state: 6
// expect-last:
// expect-last:
// expect-last: halt at 4 because of too much output
// expect-last:
// expect-last: -1
// expect-last:     I = 351
