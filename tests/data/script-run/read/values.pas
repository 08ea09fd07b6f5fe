PROGRAM READS;
VAR I: INTEGER; R, CO: REAL; C: CHAR;
BEGIN
  READ(I, R);
  READLN(C, CO);
  WRITELN(I:1, R:10:3, C:2, CO:14:8);
END.
// input: I= -17
// input: R=2.5e1
// input: C=xyz
// input: CO=N 52 30.5
// expect: -17    25.000 x   52.50833333
// call: AskInput I  -17
// call: SetInputValue I  -17
// call: AskInput R 2.5e1
// call: SetInputValue R 2.5e1
// call: AskInput C xyz
// call: SetInputValue C xyz
// call: AskInput CO N 52 30.5
// call: SetInputValue CO N 52 30.5
