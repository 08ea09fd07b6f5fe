PROGRAM TEST0;
{ Relations: integer instructions for equal simple types, real ones after
  converting the integer side; booleans and chars compare as whole values. }
TYPE T = INTEGER;
VAR I: T;
    R: REAL;
    B: BOOLEAN;
    C: CHAR;
BEGIN
  B := I < R;
  B := R >= I;
  B := B = (I > 0);
  B := C <> "x";
  B := -R <= 1.5;
  B := TRUE;
  R := 'N 52 12.345';
END.
