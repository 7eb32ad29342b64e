-- Gives back its arguments as the procedure received them.
PROCEDURE CNC_CONS_ECO (@Inteiro INTEGER, @Numero NUMERIC(7,2), @Texto VARCHAR(5), @Codigo CHAR(3),
                        @Dia DATE, @Momento DATETIME, @Lista LIST)
AS
SELECT @Inteiro AS Inteiro, @Numero AS Numero, @Texto AS Texto, @Codigo AS Codigo,
       @Dia AS Dia, @Momento AS Momento, @Lista AS Lista;
