PROGRAM ARGS;
VAR LAT, LON, E, N, X, R: REAL; Z, I: INTEGER; B, CH: CHAR;
BEGIN
  WPTSADD(1, 2, 'A', 3, 4);
END.
// compile-error: 1139
