PROGRAM BASIS;
BEGIN
  WRITELN(DEZIMALTOBASIS('0123', 5));
  WRITELN(DEZIMALTOBASIS('0113', 5));
END.
// state: 19
// expect: 11
// expect: 
// expect: halt at 9 because of Error in Dezimal2Basis
// expect: 
// expect: -1
