// v := f(x + 1) in endless recursion: the frame no longer fits.
PROGRAM DEEPRESULT;
VAR N: INTEGER;
FUNCTION DEEP(K: INTEGER): INTEGER;
VAR R: INTEGER;
BEGIN
  N := K;
  R := DEEP(K + 1);
  DEEP := R;
END;
BEGIN
  N := DEEP(1);
END.
// state: 5
// expect:
// expect: halt at 4 because of storage overflow
// expect:
// expect:  DEEP called at 8
// expect:     R = undefined
// expect:     K = 374
// expect:
// expect:  DEEP called at 8
// expect:     R = undefined
// expect:     K = 373
// expect:
// expect:  DEEP called at 8
// expect:     R = undefined
// expect:     K = 372
// expect:
// expect:  DEEP called at 8
// expect:     R = undefined
// expect:     K = 371
// expect:
// expect:  DEEP called at 8
// expect:     R = undefined
// expect:     K = 370
// expect:
// expect:  DEEP called at 8
// expect:     R = undefined
// expect:     K = 369
// expect:
// expect:  DEEP called at 8
// expect:     R = undefined
// expect:     K = 368
// expect:
// expect:  DEEP called at 8
// expect:     R = undefined
// expect:     K = 367
// expect:
// expect:  DEEP called at 8
// expect:     R = undefined
// expect:     K = 366
// expect:
// expect: -1
// expect:     N = 374
