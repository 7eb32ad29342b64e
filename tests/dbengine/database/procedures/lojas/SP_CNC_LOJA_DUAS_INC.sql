-- Adds two stores; when the second breaks a key, the first must go too.
PROCEDURE SP_CNC_LOJA_DUAS_INC (@Primeira INTEGER, @Segunda INTEGER, @Nome VARCHAR(40))
AS
INSERT INTO LOJA (Loj_Codigo, Loj_Nome) VALUES (@Primeira, @Nome || ' A');
INSERT INTO LOJA (Loj_Codigo, Loj_Nome) VALUES (@Segunda, @Nome || ' B');
UPDATE LOJA SET Loj_Tipo = 'NV' WHERE Loj_Codigo IN (@Primeira, @Segunda);
