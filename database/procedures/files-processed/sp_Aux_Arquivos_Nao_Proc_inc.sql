PROCEDURE sp_Aux_Arquivos_Nao_Proc_inc (@Origem VARCHAR(40), @Loja VARCHAR(40), @Data DATETIME, @Impressao INTEGER = NULL)
AS
-- One row of the missing-files report: the origin and the store by name (an empty store
-- for a file of the whole chain), the expected day, and the print it belongs to.
INSERT INTO CNC_AUX_ARQUIVOS_NAO_PROC (Aux_Origem, Aux_Loja, Aux_Data, Aux_Impressao)
VALUES (@Origem, @Loja, @Data, @Impressao);
