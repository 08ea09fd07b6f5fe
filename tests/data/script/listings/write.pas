PROGRAM TEST0;
VAR X: REAL;
    I: INTEGER;
BEGIN
  WRITE('X = ', X:8:3);
  WRITELN;
  WRITELN(I, I:5, 'it''s', "c");
  READ(X, I);
  READLN(I);
  HALT;
END.
