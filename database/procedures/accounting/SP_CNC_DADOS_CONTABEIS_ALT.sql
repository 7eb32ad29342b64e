PROCEDURE SP_CNC_DADOS_CONTABEIS_ALT (@Prod_Codigo VARCHAR(2), @Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER,
    @Data_Inicial DATE, @Data_Final DATE, @Tarifa NUMERIC(15,2), @Desconto NUMERIC(9,2), @Advaloren NUMERIC(9,2),
    @F_Data_Rec CHAR(1), @Data_Recebimento INTEGER, @Conta_Receita VARCHAR(100), @Conta_Despesa VARCHAR(100),
    @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME, @F_Data_Rec_Parc_Juros CHAR(1), @DRec_Parc_Juros INTEGER,
    @F_Data_Rec_Parc_Sem_Juros CHAR(1), @DRec_Parc_Sem_Juros INTEGER, @Proximo_Dia INTEGER, @PDia_Parc_Juros INTEGER,
    @PDia_Parc_Sem_Juros INTEGER, @Juros_Atraso_Adm NUMERIC(9,2), @Data_Recebimento2 INTEGER, @DRec_Parc_Juros2 INTEGER,
    @DRec_Parc_Sem_Juros2 INTEGER)
AS
-- Changes an accounting data record, refused when someone changed or deleted it since it
-- was read.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_Dados_Contabeis
                   WHERE Prod_Codigo = @Prod_Codigo AND Adm_Codigo_Admin = @Adm_Codigo_Admin
                     AND Loj_Numero_Loja = @Loj_Numero_Loja AND DCont_Data_Inicial = @Data_Inicial
                     AND DCont_Data_Final = @Data_Final);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_Dados_Contabeis
                   WHERE Prod_Codigo = @Prod_Codigo AND Adm_Codigo_Admin = @Adm_Codigo_Admin
                     AND Loj_Numero_Loja = @Loj_Numero_Loja AND DCont_Data_Inicial = @Data_Inicial
                     AND DCont_Data_Final = @Data_Final AND Data_Hora_Altr = @Data_Hora_Altr);
UPDATE CNC_Dados_Contabeis
   SET DCont_Tarifa = @Tarifa, DCont_Desconto = @Desconto, DCont_Advaloren = @Advaloren,
       DCont_F_Data_Rec = @F_Data_Rec, DCont_Data_Recebimento = @Data_Recebimento,
       DCont_Conta_Receita = @Conta_Receita, DCont_Conta_Despesa = @Conta_Despesa, Usuario_Altr = @Usuario,
       DCont_F_Data_Rec_Parc_Juros = @F_Data_Rec_Parc_Juros, DCont_DRec_Parc_Juros = @DRec_Parc_Juros,
       DCont_F_Data_Rec_Parc_Sem_Juros = @F_Data_Rec_Parc_Sem_Juros, DCont_DRec_Parc_Sem_Juros = @DRec_Parc_Sem_Juros,
       DCont_Proximo_Dia = @Proximo_Dia, DCont_PDia_Parc_Juros = @PDia_Parc_Juros,
       DCont_PDia_Parc_Sem_Juros = @PDia_Parc_Sem_Juros, DCont_Juros_Atraso_Adm = @Juros_Atraso_Adm,
       DCont_Data_Recebimento2 = @Data_Recebimento2, DCont_DRec_Parc_Juros2 = @DRec_Parc_Juros2,
       DCont_DRec_Parc_Sem_Juros2 = @DRec_Parc_Sem_Juros2, Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE Prod_Codigo = @Prod_Codigo AND Adm_Codigo_Admin = @Adm_Codigo_Admin
   AND Loj_Numero_Loja = @Loj_Numero_Loja AND DCont_Data_Inicial = @Data_Inicial AND DCont_Data_Final = @Data_Final;
