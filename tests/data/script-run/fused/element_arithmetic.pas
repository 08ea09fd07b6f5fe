// Elements by a variable (plus a literal) as the right operand of integer
// and real addition, subtraction and multiplication, in one and two
// dimensions; then a real product too large inside such a step.
PROGRAM ARITH;
TYPE ROW = ARRAY [1..3] OF REAL;
VAR A: ARRAY [0..4] OF INTEGER;
    M: ARRAY [1..3] OF ROW;
    G: ARRAY [1..2] OF ARRAY [1..3] OF INTEGER;
    I, J, K: INTEGER;
    X: REAL;
BEGIN
  FOR I := 0 TO 4 DO A[I] := I * 3 - 5;
  FOR I := 1 TO 3 DO FOR J := 1 TO 3 DO M[I][J] := I + J / 8;
  FOR I := 1 TO 2 DO FOR J := 1 TO 3 DO G[I][J] := I * 10 - J;
  I := 2; J := 1;
  K := 100 + A[I] - A[I + 1] * A[I - 2];
  WRITE(K:6);
  K := (K - A[J]) * A[J + 3];
  WRITE(K:6);
  K := G[I][J] - G[I - 1][J + 2] + G[J][I] * G[I][J + 1];
  WRITELN(K:6);
  X := 1.5 + M[I][J] - M[I + 1][J + 1] * M[J][I];
  WRITE(X:10:5);
  X := (X + M[J][J + 2]) * M[I + 1][J];
  WRITELN(X:10:5);
  X := 1000000.0;
  FOR I := 1 TO 3 DO M[I][1] := X;
  I := 2; J := 0;
  FOR K := 1 TO 60 DO X := X * M[I][J + 1];
  WRITELN('not reached');
END.
// state: 10
// expect:    121   861   156
// expect:   -0.43750   2.92969
// expect: 
// expect: halt at 240 because of mul error
// expect: 
// expect: -1
// expect:     X = 999999999999999705366016231936484257522851413007213034289632574852139811471568417173562347349824315668924030637369995850553729820455566650003503119212431159627035032664519035356106226360891373685420248493567599440473724753841090297500561017483796282621876720611082532775029163581934856243604275007875710976.0000000
// expect:     K = 51
// expect:     J = 0
// expect:     I = 2
