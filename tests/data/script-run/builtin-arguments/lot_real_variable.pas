PROGRAM ARGS;
VAR LAT, LON, E, N, X, R: REAL; Z, I: INTEGER; B, CH: CHAR;
BEGIN
  LOT(1, 2, 3, 4, 5, 6, X, I);
END.
// compile-error: 1159
