PROGRAM CANCEL;
VAR I: INTEGER;
BEGIN
  WRITELN('before');
  READ(I);
  WRITELN('after');
END.
// cancel: I
// expect: before
// call: AskInput I 
