PROGRAM ARGS;
VAR LAT, LON, E, N, X, R: REAL; Z, I: INTEGER; B, CH: CHAR;
BEGIN
  X := AS(B);
END.
// compile-error: 5
