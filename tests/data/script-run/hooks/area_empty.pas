PROGRAM WAREA;
VAR A, B, C: REAL;
BEGIN
  WPTSCLEAR;
  WPTSAREA(A, B, C);
END.
// waypoint: 1 2 ONE
// state: 15
// expect: 
// expect: halt at 4 because of Error in WPTSCenter
// expect: 
// expect: -1
// expect:     C = undefined
// expect:     B = undefined
// expect:     A = undefined
