PROGRAM DEEP;
VAR N: INTEGER;
PROCEDURE DOWN(K: INTEGER);
BEGIN
  N := K;
  DOWN(K + 1);
END;
BEGIN
  DOWN(1);
END.
// state: 5
// expect:
// expect: halt at 1 because of storage overflow
// expect:
// expect:  DOWN called at 7
// expect:     K = 499
// expect:
// expect:  DOWN called at 7
// expect:     K = 498
// expect:
// expect:  DOWN called at 7
// expect:     K = 497
// expect:
// expect:  DOWN called at 7
// expect:     K = 496
// expect:
// expect:  DOWN called at 7
// expect:     K = 495
// expect:
// expect:  DOWN called at 7
// expect:     K = 494
// expect:
// expect:  DOWN called at 7
// expect:     K = 493
// expect:
// expect:  DOWN called at 7
// expect:     K = 492
// expect:
// expect:  DOWN called at 7
// expect:     K = 491
// expect:
// expect: -1
// expect:     N = 498
