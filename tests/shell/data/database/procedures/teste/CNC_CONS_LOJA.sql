-- One store by its code.
PROCEDURE CNC_CONS_LOJA (@Codigo INTEGER)
AS
SELECT Loj_Codigo, Loj_Nome, Loj_Tipo, Loj_Valor, Loj_Data FROM LOJA WHERE Loj_Codigo = @Codigo;
