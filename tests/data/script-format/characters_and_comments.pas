PROGRAM CHARS;
{ A brace comment
  over two lines }
VAR C, D: CHAR; S: INTEGER;
(* a paren-star comment *)
BEGIN
  C := ";"; D := "("; // a line comment with a { brace
  IF C = "'" THEN WRITELN('quote') ELSE IF C = "{" THEN WRITELN('brace')
  ELSE IF C = """" THEN WRITELN('double') ELSE WRITELN(C, D);
  S := 0; {$IFDEF DEBUG} S := 1; {$ELSE} S := 2; {$ENDIF}
  WHILE S < 10 DO
  BEGIN S := S + 3; IF S MOD 2 = 0 THEN
  BEGIN
      WRITE(S:3) END END;
  WRITELN;
  C := "}";
  WRITELN('it''s ', C, ")", "]");
END.
