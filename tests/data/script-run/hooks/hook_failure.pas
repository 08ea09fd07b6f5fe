PROGRAM WNMEA;
BEGIN
  WRITELN('start');
  WPTSLOADNMEA('broken.nmea');
  WRITELN('never');
END.
// state: 21
// expect: start
// expect: 
// expect: halt at 4 because of cannot read broken.nmea
// expect: 
// expect: -1
