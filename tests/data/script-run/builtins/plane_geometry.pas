PROGRAM PLANE;
VAR X, Y, X2, Y2, R, A, B, C, D, E, F, G, H, K: REAL; OK: BOOLEAN;
BEGIN
  WRITELN(XYDISTANCE(0, 0, 3, 4):6:3);
  XYSCHWERPUNKT(0, 0, 4, 0, 0, 3, X, Y); WRITELN(X:8:4, Y:8:4);
  XYUMKREIS(0, 0, 4, 0, 0, 3, X, Y, R); WRITELN(X:8:4, Y:8:4, R:8:4);
  XYINNENKREIS(0, 0, 4, 0, 0, 3, X, Y, R); WRITELN(X:8:4, Y:8:4, R:8:4);
  XYHOEHENSCHNITTPUNKT(0, 0, 4, 0, 0, 3, X, Y); WRITELN(X:8:4, Y:8:4);
  XYCIRCUMCIRCLE(0, 0, 4, 0, 0, 3, X, Y); WRITELN(X:8:4, Y:8:4);
  XYFEUERBACHKREIS(0, 0, 4, 0, 0, 3, X, Y, R); WRITELN(X:8:4, Y:8:4, R:8:4);
  XYHALBESTEITENPUNKTE(0, 0, 4, 0, 0, 3, A, B, C, D, E, F); WRITELN(A:6:2, B:6:2, C:6:2, D:6:2, E:6:2, F:6:2);
  OK := XYBOGENSCHNITT(0, 0, 8, 0, 5, 5, X, Y, X2, Y2); WRITELN(OK, X:8:4, Y:8:4, X2:8:4, Y2:8:4);
  OK := XYBOGENSCHNITT(0, 0, 80, 0, 5, 5, X, Y, X2, Y2); WRITELN(OK);
  OK := XYKREUZSTRECKEN(0, 0, 2, 2, 0, 2, 2, 0, X, Y); WRITELN(OK, X:8:4, Y:8:4);
  XYLOT(0, 0, 4, 0, 1, 5, X, Y); WRITELN(X:8:4, Y:8:4);
  XYSPIEGEL(0, 0, 4, 0, 1, 5, X, Y); WRITELN(X:8:4, Y:8:4);
END.
// expect:  5.000
// expect:   1.3333  1.0000
// expect:   2.0000  1.5000  2.5000
// expect:   1.0000  1.0000  1.0000
// expect:   0.0000  0.0000
// expect:   2.0000  1.5000
// expect:   1.0000  0.7500  1.2500
// expect:   2.00  1.50  0.00  1.50  2.00  0.00
// expect: T  4.0000  3.0000  4.0000 -3.0000
// expect: F
// expect: T  1.0000  1.0000
// expect:   1.0000  0.0000
// expect:   1.0000 -5.0000
