PROGRAM MODZERO;
VAR X: INTEGER; R: REAL; B: BOOLEAN; C: CHAR;
BEGIN
  X := 5; R := 2.5; B := TRUE; C := "q";
  WRITELN(X MOD 2:1);
  R := R / 0;
END.
// state: 3
// expect: 1
// expect: 
// expect: halt at 22 because of division by zero
// expect: 
// expect: -1
// expect:     C = q
// expect:     B = T
// expect:     R =  2.5000000
// expect:     X = 5
