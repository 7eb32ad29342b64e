PROCEDURE sp_CNC_Arquivos_Saida_alt (@Nome_Exportacao VARCHAR(25), @Nome_Executavel VARCHAR(20),
    @Nome_Arquivo VARCHAR(80), @Path_Saida VARCHAR(80), @Ultimo_Sequencial INTEGER, @Usuario VARCHAR(20),
    @Data_Hora_Altr DATETIME, @F_Proc_Local INTEGER, @Path_Executavel VARCHAR(80), @Descricao VARCHAR(50),
    @Num_Exportador INTEGER)
AS
-- Changes the definition of the export name, refused when someone changed it since it was
-- read. It runs inside the register's transaction with the document types that follow it.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_ARQUIVOS_SAIDA WHERE ArqS_Nome_Exportacao = @Nome_Exportacao);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_ARQUIVOS_SAIDA
                   WHERE ArqS_Nome_Exportacao = @Nome_Exportacao AND Data_Hora_Altr = @Data_Hora_Altr);
UPDATE CNC_ARQUIVOS_SAIDA
   SET ArqS_Descricao = @Descricao, ArqS_Nome_Executavel = @Nome_Executavel, ArqS_Num_Exportador = @Num_Exportador,
       ArqS_Ultimo_Sequencial = COALESCE(@Ultimo_Sequencial, 0), ArqS_Path_Saida = @Path_Saida,
       ArqS_F_Proc_Local = COALESCE(@F_Proc_Local, 0), ArqS_Path_Executavel = @Path_Executavel,
       ArqS_Nome_Arquivo = @Nome_Arquivo, Usuario_Altr = @Usuario,
       Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE ArqS_Nome_Exportacao = @Nome_Exportacao;
