PROGRAM WPTS;
VAR LA, LO, H, I: REAL; K: INTEGER;
BEGIN
  WPTSCLEAR;
  WPTSADD(52.5, 13.25);
  WPTSADD(48, 'E 11 30', 'CACHE');
  WPTSADD(1, 2, 'STAGE', -7);
  WRITELN(WPTSCOUNT:1);
  FOR K := 0 TO WPTSCOUNT - 1 DO
    WRITELN(WPTSNAME(K), WPTSLAT(K):6:2, WPTSLON(K):6:2);
  WPTSCENTER(LA, LO, H);
  WRITELN(LA:8:3, LO:8:3, H:4:1);
  WPTSPERMU(1, 2, '123');
  OZIMOVE(3, 4);
  WPTSSAVECSV('..\..\x.csv');
  WPTSSAVEOZI('C:\windows\a.wpt');
  WPTSSAVEGGPX('sub/out.gpx');
  WPTSLOADOZI('in.wpt');
  WPTSLOADCSV('..');
  WPTSLOADGGPX('g.gpx');
  WPTSTRANSFEREOZI;
  WRITELN(WPTSLAT(3):6:2);
END.
// state: 14
// expect: 3
// expect: P1 52.50 13.25
// expect: CACHE 48.00 11.50
// expect: STAGE007  1.00  2.00
// expect:   33.833   8.917 0.0
// expect: 
// expect: halt at 84 because of Out of Index error
// expect: 
// expect: -1
// expect:     K = 2
// expect:     I = undefined
// expect:     H =  0.0000000
// expect:     LO =  8.9166667
// expect:     LA = 33.8333333
// call: WptsClear
// call: WptsPermu 1.000000 2.000000 123
// call: OziMove 3.000000 4.000000
// call: WptsSaveCsv x.csv
// call: WptsSaveOzi a.wpt
// call: WptsSaveGpx out.gpx
// call: WptsLoadOzi in.wpt
// call: WptsLoadCsv 
// call: WptsLoadGpx g.gpx
// call: WptsTransferOzi
