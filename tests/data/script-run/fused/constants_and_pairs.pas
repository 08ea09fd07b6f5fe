// Real constants (real literals, and integer literals made real) as right
// operands of every real operation and comparison, two variables as the
// operands of every integer and real operation, each alone and assigned;
// then an integer division by a variable holding zero.
PROGRAM PAIRS;
VAR I, J, K, Z, M: INTEGER;
    X, Y, R: REAL;
    B: BOOLEAN;
BEGIN
  X := 2.5; Y := -4; I := 17; J := -5; Z := -1; M := -2147483647 - 1;
  R := X + 0.25; WRITE(R:8:3); R := X - 3; WRITE(R:8:3); R := X * 1.5; WRITE(R:8:3);
  R := X / 4; WRITE(R:8:3); R := Y * 0.5 + 3; WRITELN(R:8:3, X / 0.5 - Y * 2:8:3);
  WRITELN(X = 2.5, X <> 2, X < 3, X <= 2.5, X > 2, Y >= -3.5, Y < 0);
  B := X > 2.25; WRITELN(B);
  K := I + J; WRITE(K:5); K := I - J; WRITE(K:5); K := I * J; WRITE(K:5);
  K := I DIV J; WRITE(K:5); K := I MOD J; WRITE(K:5);
  WRITELN(I + J * J:5, M DIV Z:12, M MOD Z:3, M * Z:12);
  WRITELN(I = J, I <> J, I < J, I <= J, I > J, I >= J);
  B := J < I; WRITELN(B);
  R := X * Y; WRITE(R:8:3); R := X / Y; WRITE(R:8:3); R := X + Y; WRITE(R:8:3); R := X - Y; WRITELN(R:8:3);
  WRITELN(X * X + Y * Y:8:3, X / Y - Y / X:10:5);
  Z := 0;
  K := I + J DIV Z;
  WRITELN('not reached');
END.
// state: 3
// expect:    2.750  -0.500   3.750   0.625   1.000  13.000
// expect: TTTTTFT
// expect: T
// expect:    12   22  -85   -3    2   42 -2147483648  0 -2147483648
// expect: FTFFTT
// expect: T
// expect:  -10.000  -0.625  -1.500   6.500
// expect:   22.250   0.97500
// expect: 
// expect: halt at 290 because of division by zero
// expect: 
// expect: -1
// expect:     B = T
// expect:     R =  6.5000000
// expect:     Y = -4.0000000
// expect:     X =  2.5000000
// expect:     M = -2147483648
// expect:     Z = 0
// expect:     K = 2
// expect:     J = -5
// expect:     I = 17
