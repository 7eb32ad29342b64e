PROCEDURE sp_CNC_Arquivos_Saida_inc (@Nome_Exportacao VARCHAR(25), @Nome_Executavel VARCHAR(20),
    @Nome_Arquivo VARCHAR(80), @Path_Saida VARCHAR(80), @Ultimo_Sequencial INTEGER, @Usuario VARCHAR(20),
    @F_Proc_Local INTEGER, @Path_Executavel VARCHAR(80), @Descricao VARCHAR(50), @Num_Exportador INTEGER)
AS
-- A new output-file definition. It runs inside the register's transaction with the
-- document types that follow it.
SELECT RAISE_ERROR('É necessário digitar o nome da Exportação!') WHERE TRIM(COALESCE(@Nome_Exportacao, '')) = '';
SELECT RAISE_ERROR('Já existe um Registro com esse Nome de Exportação!')
WHERE EXISTS (SELECT 1 FROM CNC_ARQUIVOS_SAIDA WHERE ArqS_Nome_Exportacao = @Nome_Exportacao);
INSERT INTO CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao, ArqS_Descricao, ArqS_Nome_Executavel, ArqS_Num_Exportador,
                                ArqS_Ultimo_Sequencial, ArqS_Path_Saida, ArqS_F_Proc_Local, ArqS_Path_Executavel,
                                ArqS_Nome_Arquivo, Usuario_Altr)
VALUES (@Nome_Exportacao, @Descricao, @Nome_Executavel, @Num_Exportador, COALESCE(@Ultimo_Sequencial, 0), @Path_Saida,
        COALESCE(@F_Proc_Local, 0), @Path_Executavel, @Nome_Arquivo, @Usuario);
