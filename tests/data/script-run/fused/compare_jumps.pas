// Every kind of comparison deciding a jump, each both ways: on a literal, a
// variable, two variables, a real constant, two computed operands, reals,
// AND, OR and NOT; then an index past the range inside a condition.
PROGRAM JUMPS;
VAR I, J, N: INTEGER;
    X, Y: REAL;
    B: BOOLEAN;
    A: ARRAY [1..5] OF INTEGER;
PROCEDURE SHOW(C: BOOLEAN);
BEGIN
  IF C THEN WRITE('1') ELSE WRITE('0');
END;
BEGIN
  FOR I := 1 TO 5 DO A[I] := I * I - 4;
  FOR I := 1 TO 2 DO
  BEGIN
    J := 3 - I; X := I - 1.5; Y := -X;
    IF (I + 1) = 2 THEN WRITE('a') ELSE WRITE('b');
    IF (I + 1) <> 2 THEN WRITE('a') ELSE WRITE('b');
    IF (I * 2) < 3 THEN WRITE('a') ELSE WRITE('b');
    IF (I * 2) <= 2 THEN WRITE('a') ELSE WRITE('b');
    IF (I * 2) > 3 THEN WRITE('a') ELSE WRITE('b');
    IF (I * 2) >= 4 THEN WRITE('a') ELSE WRITE('b');
    IF (I + 0) = J THEN WRITE('a') ELSE WRITE('b');
    IF (I + 0) <> J THEN WRITE('a') ELSE WRITE('b');
    IF A[I] < J THEN WRITE('a') ELSE WRITE('b');
    IF A[I + 1] <= J THEN WRITE('a') ELSE WRITE('b');
    IF A[I] > J THEN WRITE('a') ELSE WRITE('b');
    IF A[I + 2] >= J THEN WRITE('a') ELSE WRITE('b');
    WRITE(' ');
    IF I = J THEN WRITE('a') ELSE WRITE('b');
    IF I <> J THEN WRITE('a') ELSE WRITE('b');
    IF I < J THEN WRITE('a') ELSE WRITE('b');
    IF I <= J THEN WRITE('a') ELSE WRITE('b');
    IF I > J THEN WRITE('a') ELSE WRITE('b');
    IF I >= J THEN WRITE('a') ELSE WRITE('b');
    WRITE(' ');
    IF X = 0.5 THEN WRITE('a') ELSE WRITE('b');
    IF X <> 0.5 THEN WRITE('a') ELSE WRITE('b');
    IF X < 0 THEN WRITE('a') ELSE WRITE('b');
    IF X <= -0.5 THEN WRITE('a') ELSE WRITE('b');
    IF X > 0.25 THEN WRITE('a') ELSE WRITE('b');
    IF X >= 1 THEN WRITE('a') ELSE WRITE('b');
    WRITE(' ');
    IF X = Y THEN WRITE('a') ELSE WRITE('b');
    IF X <> Y THEN WRITE('a') ELSE WRITE('b');
    IF X < Y THEN WRITE('a') ELSE WRITE('b');
    IF X <= Y THEN WRITE('a') ELSE WRITE('b');
    IF X > Y THEN WRITE('a') ELSE WRITE('b');
    IF X >= Y THEN WRITE('a') ELSE WRITE('b');
    IF (I + 1) * 1 = (J + 1) THEN WRITE('a') ELSE WRITE('b');
    IF (I + 1) * 1 < (J + 1) THEN WRITE('a') ELSE WRITE('b');
    WRITE(' ');
    IF (I = 1) AND (J = 2) THEN WRITE('a') ELSE WRITE('b');
    IF (I = 2) OR (J = 2) THEN WRITE('a') ELSE WRITE('b');
    IF NOT (I = 1) THEN WRITE('a') ELSE WRITE('b');
    B := I < J; SHOW(B); SHOW(X > Y); SHOW(A[I] = -3);
    WRITELN
  END;
  N := 0; I := 0;
  WHILE (I < 10) AND (N <= 20) DO BEGIN I := I + 1; N := N + I END;
  REPEAT N := N - 3 UNTIL N < 0;
  WRITELN(I:3, N:3);
  I := 4;
  IF A[I + 2] > 0 THEN WRITELN('not reached');
  WRITELN('not reached');
END.
// state: 4
// expect: abaabbbaaaba baaabb baaabb baaabbba aab101
// expect: babbaabaabba babbaa abbbab babbaabb baa010
// expect:   6 -3
// expect: 
// expect: halt at 492 because of invalid index
// expect: 
// expect: -1
// expect:     B = F
// expect:     Y = -0.5000000
// expect:     X =  0.5000000
// expect:     N = -3
// expect:     J = 1
// expect:     I = 4
