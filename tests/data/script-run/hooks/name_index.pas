PROGRAM WNAME;
BEGIN
  WRITE(WPTSNAME(-1));
END.
// waypoint: 1 2 ONE
// state: 14
// expect: 
// expect: halt at 2 because of Out of Index error
// expect: 
// expect: -1
