PROGRAM MATRIXNORM;
CONST N = 250;
TYPE VEC = ARRAY [1..N] OF REAL;
VAR U, V, W: VEC;
    I: INTEGER;
    VBV, VV: REAL;

FUNCTION A(I, J: INTEGER): REAL;
BEGIN
  A := 1 / ((I + J - 2) * (I + J - 1) DIV 2 + I);
END;

PROCEDURE MULAV(VAR X, Y: VEC);
VAR I, J: INTEGER; S: REAL;
BEGIN
  FOR I := 1 TO N DO
  BEGIN
    S := 0;
    FOR J := 1 TO N DO S := S + A(I, J) * X[J];
    Y[I] := S
  END;
END;

PROCEDURE MULATV(VAR X, Y: VEC);
VAR I, J: INTEGER; S: REAL;
BEGIN
  FOR I := 1 TO N DO
  BEGIN
    S := 0;
    FOR J := 1 TO N DO S := S + A(J, I) * X[J];
    Y[I] := S
  END;
END;

PROCEDURE MULATAV(VAR X, Y: VEC);
BEGIN
  MULAV(X, W);
  MULATV(W, Y);
END;

BEGIN
  FOR I := 1 TO N DO U[I] := 1;
  FOR I := 1 TO 10 DO
  BEGIN
    MULATAV(U, V);
    MULATAV(V, U)
  END;
  VBV := 0; VV := 0;
  FOR I := 1 TO N DO
  BEGIN
    VBV := VBV + U[I] * V[I];
    VV := VV + V[I] * V[I]
  END;
  WRITELN(SQRT(VBV / VV):12:9);
END.
