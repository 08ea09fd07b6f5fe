PROGRAM REALS;
VAR R, S: REAL; I: INTEGER;
BEGIN
  R := 10 / 4;
  WRITELN(R:6:3);
  I := 3;
  S := I + 0.5;
  WRITELN(S:6:3, -S:7:3);
  WRITELN(2 ^ 10:8:1, 2 ^ 0.5:10:6);
  WRITELN(R < S, R = 2.5, R >= S);
  WRITELN(PI:12:9);
  R := 'N 52 30.000';
  WRITELN(R:12:6);
  R := 2.5;
  S := 2.5;
  WRITELN(R = S, R <> S, R < S, R <= S, R > S, R >= S);
  S := 2.75;
  WRITELN(R = S, R <> S, R < S, R <= S, R > S, R >= S);
  WRITELN(S = R, S <> R, S < R, S <= R, S > R, S >= R);
END.
// expect:  2.500
// expect:  3.500 -3.500
// expect:   1024.0  1.414214
// expect: TTF
// expect:  3.141592654
// expect:    52.500000
// expect: TFFTFT
// expect: FTTTFF
// expect: FTFFTT
