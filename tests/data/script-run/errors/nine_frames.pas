PROGRAM NESTED;
VAR N: INTEGER;
PROCEDURE R(K: INTEGER);
BEGIN
  IF K < 12 THEN R(K + 1) ELSE N := K DIV (K - K);
END;
BEGIN
  R(1);
END.
// state: 3
// expect:
// expect: halt at 16 because of division by zero
// expect:
// expect:  R called at 8
// expect:     K = 12
// expect:
// expect:  R called at 8
// expect:     K = 11
// expect:
// expect:  R called at 8
// expect:     K = 10
// expect:
// expect:  R called at 8
// expect:     K = 9
// expect:
// expect:  R called at 8
// expect:     K = 8
// expect:
// expect:  R called at 8
// expect:     K = 7
// expect:
// expect:  R called at 8
// expect:     K = 6
// expect:
// expect:  R called at 8
// expect:     K = 5
// expect:
// expect:  R called at 8
// expect:     K = 4
// expect:
// expect: -1
// expect:     N = undefined
