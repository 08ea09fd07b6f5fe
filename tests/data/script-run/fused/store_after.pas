// Assignments whose last operation is every kind the interpreter runs
// together with the store: integer and real operations on two computed
// operands, on a literal, on a variable and on an integer made real,
// negations and comparisons, into variables, VAR parameters and elements;
// then a real division by an integer zero in an assignment.
PROGRAM STORES;
VAR I, J, K: INTEGER;
    X, Y, Z: REAL;
    B: BOOLEAN;
    A: ARRAY [1..3] OF REAL;
PROCEDURE UPDATE(VAR N: INTEGER; VAR V: REAL);
BEGIN
  N := N * 3 - J;
  V := V / (N - 2);
  V := -V;
END;
BEGIN
  I := 7; J := -3; X := 2.5; Y := -0.5;
  K := (I + 1) * (J - 1); WRITE(K:4);
  K := (I + 1) - (J - 1); WRITE(K:4);
  K := (I + 1) + (J - 1); WRITE(K:4);
  K := I * 5; WRITE(K:4);
  K := I MOD 4; WRITE(K:4);
  K := I DIV J; WRITE(K:4);
  K := I - J; WRITE(K:4);
  K := -I; WRITELN(K:4);
  B := I > 6; WRITE(B:2);
  B := J = I; WRITE(B:2);
  B := I <= J; WRITELN(B:2);
  Z := (X + 1) * (Y - 1); WRITE(Z:8:3);
  Z := (X + 1) / (Y - 1); WRITE(Z:8:3);
  Z := (X + 1) - (Y - 1); WRITE(Z:8:3);
  Z := (X + 1) + (Y - 1); WRITE(Z:8:3);
  Z := X * Y; WRITE(Z:8:3);
  Z := X / Y; WRITE(Z:8:3);
  Z := -X; WRITELN(Z:8:3);
  Z := X + I; WRITE(Z:8:3);
  Z := X - (I + J); WRITE(Z:8:3);
  Z := X * (I * 2); WRITE(Z:8:3);
  Z := X / (I - 2); WRITELN(Z:8:3);
  A[2] := X * Y; A[3] := A[2] / I; A[1] := -A[3];
  WRITELN(A[1]:8:4, A[2]:8:4, A[3]:8:4);
  UPDATE(I, X);
  WRITELN(I:4, X:10:5);
  I := 0;
  Z := X / I;
  WRITELN('not reached');
END.
// state: 3
// expect:  -32  12   4  35   3  -2  10  -7
// expect:  T F F
// expect:   -5.250  -2.333   5.000   2.000  -1.250  -5.000  -2.500
// expect:    9.500  -1.500  35.000   0.500
// expect:   0.1786 -1.2500 -0.1786
// expect:   24  -0.11364
// expect: 
// expect: halt at 337 because of division by zero
// expect: 
// expect: -1
// expect:     B = F
// expect:     Z =  0.5000000
// expect:     Y = -0.5000000
// expect:     X = -0.1136364
// expect:     K = -7
// expect:     J = -3
// expect:     I = 0
