PROGRAM EDGE;
VAR PAD: ARRAY [1..3] OF INTEGER; N: INTEGER;
PROCEDURE P(K: INTEGER);
VAR X, Y: INTEGER; F: ARRAY [1..2] OF BOOLEAN;
BEGIN
  X := X + 1;  // the last frame ends two cells below the stack's end
  P(K + 1);
END;
BEGIN
  N := 1;
  P(1);
END.
// state: 5
// expect:
// expect: halt at 2 because of storage overflow
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = undefined
// expect:     K = 299
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = 1116375952
// expect:     K = 298
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = 1116375952
// expect:     K = 297
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = 1116375952
// expect:     K = 296
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = 1116375952
// expect:     K = 295
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = 1116375952
// expect:     K = 294
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = 1116375952
// expect:     K = 293
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = 1116375952
// expect:     K = 292
// expect:
// expect:  P called at 9
// expect:     Y = undefined
// expect:     X = 1116375952
// expect:     K = 291
// expect:
// expect: -1
// expect:     N = 1
