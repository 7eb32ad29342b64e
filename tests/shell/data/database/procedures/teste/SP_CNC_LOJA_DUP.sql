-- Adds a store without looking first: a code in use breaks the key.
PROCEDURE SP_CNC_LOJA_DUP (@Codigo INTEGER)
AS
INSERT INTO LOJA (Loj_Codigo, Loj_Nome) VALUES (@Codigo, 'Dup');
