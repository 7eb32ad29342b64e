PROCEDURE SP_CNC_LOJA_EXC (@Numero INTEGER, @Data_Hora_Altr DATETIME)
AS
-- Deletes the store of the number, unless someone changed it since it was read or other
-- stores hang below it. Rows of other tables that name the store keep it by their keys.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Numero_Loja = @Numero);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Numero_Loja = @Numero AND Data_Hora_Altr = @Data_Hora_Altr);
SELECT RAISE_ERROR('A Loja é Nível Superior de outras lojas e não pode ser excluída.')
WHERE EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Numero_Loja_Sup = @Numero);
DELETE FROM CNC_LOJA WHERE Loj_Numero_Loja = @Numero;
