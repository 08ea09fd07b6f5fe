// a[i] := literal first in a frame that ends one cell below the stack's end.
PROGRAM EDGE;
VAR PAD: ARRAY [1..4] OF INTEGER; N: INTEGER;
PROCEDURE P(K: INTEGER);
VAR X, Y: INTEGER; F: ARRAY [1..2] OF BOOLEAN;
BEGIN
  F[N] := TRUE;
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
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 299
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 298
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 297
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 296
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 295
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 294
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 293
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 292
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 291
// expect:
// expect: -1
// expect:     N = 1
