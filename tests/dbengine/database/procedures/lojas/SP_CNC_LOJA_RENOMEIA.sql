-- Renames every store, then refuses when asked to: nothing of the call may stay.
PROCEDURE SP_CNC_LOJA_RENOMEIA (@Sufixo VARCHAR(10), @Recusar INTEGER)
AS
UPDATE LOJA SET Loj_Nome = Loj_Nome || @Sufixo;
SELECT RAISE_ERROR('Registro alterado por outro usuário') WHERE @Recusar = 1;
SELECT Loj_Nome FROM LOJA ORDER BY Loj_Codigo;
