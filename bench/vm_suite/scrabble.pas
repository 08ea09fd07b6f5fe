PROGRAM SCRABBLE;
VAR ALPHA: ARRAY [0..25] OF CHAR;
    TEXT: ARRAY [1..1200] OF CHAR;
    I, PASS, SEED, SCORE, V, VOWELS, BEST: INTEGER;
    C: CHAR;
BEGIN
  ALPHA[0] := "A";
  ALPHA[1] := "B";
  ALPHA[2] := "C";
  ALPHA[3] := "D";
  ALPHA[4] := "E";
  ALPHA[5] := "F";
  ALPHA[6] := "G";
  ALPHA[7] := "H";
  ALPHA[8] := "I";
  ALPHA[9] := "J";
  ALPHA[10] := "K";
  ALPHA[11] := "L";
  ALPHA[12] := "M";
  ALPHA[13] := "N";
  ALPHA[14] := "O";
  ALPHA[15] := "P";
  ALPHA[16] := "Q";
  ALPHA[17] := "R";
  ALPHA[18] := "S";
  ALPHA[19] := "T";
  ALPHA[20] := "U";
  ALPHA[21] := "V";
  ALPHA[22] := "W";
  ALPHA[23] := "X";
  ALPHA[24] := "Y";
  ALPHA[25] := "Z";
  SEED := 1;
  FOR I := 1 TO 1200 DO
  BEGIN
    SEED := (SEED * 8121 + 28411) MOD 134456;
    TEXT[I] := ALPHA[SEED MOD 26]
  END;
  BEST := 0;
  FOR PASS := 1 TO 600 DO
  BEGIN
    SCORE := 0; VOWELS := 0;
    FOR I := 1 TO 1200 DO
    BEGIN
      C := TEXT[I];
      IF C = "E" THEN V := 1
      ELSE IF C = "T" THEN V := 1
      ELSE IF C = "A" THEN V := 1
      ELSE IF C = "O" THEN V := 1
      ELSE IF C = "I" THEN V := 1
      ELSE IF C = "N" THEN V := 1
      ELSE IF C = "S" THEN V := 1
      ELSE IF C = "H" THEN V := 4
      ELSE IF C = "R" THEN V := 1
      ELSE IF C = "D" THEN V := 2
      ELSE IF C = "L" THEN V := 1
      ELSE IF C = "C" THEN V := 3
      ELSE IF C = "U" THEN V := 1
      ELSE IF C = "M" THEN V := 3
      ELSE IF C = "W" THEN V := 4
      ELSE IF C = "F" THEN V := 4
      ELSE IF C = "G" THEN V := 2
      ELSE IF C = "Y" THEN V := 4
      ELSE IF C = "P" THEN V := 3
      ELSE IF C = "B" THEN V := 3
      ELSE IF C = "V" THEN V := 4
      ELSE IF C = "K" THEN V := 5
      ELSE IF C = "J" THEN V := 8
      ELSE IF C = "X" THEN V := 8
      ELSE IF C = "Q" THEN V := 10
      ELSE IF C = "Z" THEN V := 10;
      SCORE := SCORE + V;
      IF (C = "A") OR (C = "E") OR (C = "I") OR (C = "O") OR (C = "U") THEN VOWELS := VOWELS + 1;
      IF (C >= "M") AND (C <= "R") THEN SCORE := SCORE + 1
    END;
    IF SCORE + VOWELS > BEST THEN BEST := SCORE + VOWELS;
    TEXT[PASS MOD 1200 + 1] := TEXT[(PASS * 7) MOD 1200 + 1]
  END;
  WRITELN(BEST:1, ' ', SCORE:1, ' ', VOWELS:1);
END.
