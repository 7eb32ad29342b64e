PROCEDURE SP_CNC_TIPO_LOJA_ALT (@Codigo INTEGER, @Nome VARCHAR(20), @Descricao VARCHAR(50), @Usuario VARCHAR(20),
    @Data_Hora_Altr DATETIME)
AS
-- Changes the row of the internal code, refused when someone changed it since it was read.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_TIPO_LOJA WHERE TpLoj_Codigo_Interno_Tp_Loja = @Codigo);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_TIPO_LOJA WHERE TpLoj_Codigo_Interno_Tp_Loja = @Codigo AND Data_Hora_Altr = @Data_Hora_Altr);
SELECT RAISE_ERROR('É necessário digitar o Tipo da Loja.') WHERE TRIM(COALESCE(@Nome, '')) = '';
SELECT RAISE_ERROR('Já existe um Tipo de Loja com esse Nome!')
WHERE EXISTS (SELECT 1 FROM CNC_TIPO_LOJA WHERE TpLoj_Tipo_Loja = @Nome AND TpLoj_Codigo_Interno_Tp_Loja <> @Codigo);
UPDATE CNC_TIPO_LOJA
   SET TpLoj_Tipo_Loja = @Nome, TpLoj_Descricao_Tipo_Loja = @Descricao, Usuario_Altr = @Usuario,
       Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE TpLoj_Codigo_Interno_Tp_Loja = @Codigo;
