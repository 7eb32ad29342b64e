PROCEDURE SP_CNC_TIPO_OPERACAO_ALT (@Codigo INTEGER, @Nome VARCHAR(20), @Descricao VARCHAR(50), @Usuario VARCHAR(20),
    @Data_Hora_Altr DATETIME)
AS
-- Changes the row of the internal code, refused when someone changed it since it was read.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_TIPO_OPERACAO WHERE TpOp_Codigo_Interno_Tp_Oper = @Codigo);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_TIPO_OPERACAO WHERE TpOp_Codigo_Interno_Tp_Oper = @Codigo AND Data_Hora_Altr = @Data_Hora_Altr);
SELECT RAISE_ERROR('É necessário digitar o Tipo de Operação.') WHERE TRIM(COALESCE(@Nome, '')) = '';
SELECT RAISE_ERROR('Já existe um Tipo de Operação com esse Nome!')
WHERE EXISTS (SELECT 1 FROM CNC_TIPO_OPERACAO WHERE TpOp_Tipo_Operacao = @Nome AND TpOp_Codigo_Interno_Tp_Oper <> @Codigo);
UPDATE CNC_TIPO_OPERACAO
   SET TpOp_Tipo_Operacao = @Nome, TpOp_Descricao_Tipo_Operacao = @Descricao, Usuario_Altr = @Usuario,
       Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE TpOp_Codigo_Interno_Tp_Oper = @Codigo;
