PROGRAM EDGE;
VAR PAD: ARRAY [1..4] OF INTEGER; N: INTEGER;
PROCEDURE P(K: INTEGER);
VAR X, Y: INTEGER; F: ARRAY [1..2] OF BOOLEAN;
BEGIN
  X := K;  // the last frame ends one cell below the stack's end
  P(K + 1);
END;
BEGIN
  N := 1;
  P(1);
END.
// state: 5
// expect:
// expect: halt at 1 because of storage overflow
// expect:
// expect:  P called at 7
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 299
// expect:
// expect:  P called at 7
// expect:     Y = undefined
// expect:     X = 298
// expect:     K = 298
// expect:
// expect:  P called at 7
// expect:     Y = undefined
// expect:     X = 297
// expect:     K = 297
// expect:
// expect:  P called at 7
// expect:     Y = undefined
// expect:     X = 296
// expect:     K = 296
// expect:
// expect:  P called at 7
// expect:     Y = undefined
// expect:     X = 295
// expect:     K = 295
// expect:
// expect:  P called at 7
// expect:     Y = undefined
// expect:     X = 294
// expect:     K = 294
// expect:
// expect:  P called at 7
// expect:     Y = undefined
// expect:     X = 293
// expect:     K = 293
// expect:
// expect:  P called at 7
// expect:     Y = undefined
// expect:     X = 292
// expect:     K = 292
// expect:
// expect:  P called at 7
// expect:     Y = undefined
// expect:     X = 291
// expect:     K = 291
// expect:
// expect: -1
// expect:     N = 1
