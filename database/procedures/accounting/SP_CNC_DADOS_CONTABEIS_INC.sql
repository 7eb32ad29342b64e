PROCEDURE SP_CNC_DADOS_CONTABEIS_INC (@Prod_Codigo VARCHAR(2), @Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER,
    @Data_Inicial DATE, @Data_Final DATE, @Tarifa NUMERIC(15,2), @Desconto NUMERIC(9,2), @Advaloren NUMERIC(9,2),
    @F_Data_Rec CHAR(1), @Data_Recebimento INTEGER, @Conta_Receita VARCHAR(100), @Conta_Despesa VARCHAR(100),
    @Usuario VARCHAR(20), @F_Data_Rec_Parc_Juros CHAR(1), @DRec_Parc_Juros INTEGER, @F_Data_Rec_Parc_Sem_Juros CHAR(1),
    @DRec_Parc_Sem_Juros INTEGER, @Proximo_Dia INTEGER, @PDia_Parc_Juros INTEGER, @PDia_Parc_Sem_Juros INTEGER,
    @Juros_Atraso_Adm NUMERIC(9,2), @Data_Recebimento2 INTEGER, @DRec_Parc_Juros2 INTEGER, @DRec_Parc_Sem_Juros2 INTEGER)
AS
-- Adds an accounting data record. Periods of one product, administrator and store never
-- share a day.
SELECT RAISE_ERROR('Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!')
WHERE EXISTS (SELECT 1 FROM CNC_Dados_Contabeis d
               WHERE d.Prod_Codigo = @Prod_Codigo AND d.Adm_Codigo_Admin = @Adm_Codigo_Admin
                 AND d.Loj_Numero_Loja = @Loj_Numero_Loja
                 AND d.DCont_Data_Inicial <= @Data_Final AND d.DCont_Data_Final >= @Data_Inicial);
INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final,
       DCont_Tarifa, DCont_Desconto, DCont_Advaloren, DCont_F_Data_Rec, DCont_Data_Recebimento,
       DCont_Conta_Receita, DCont_Conta_Despesa, Usuario_Altr, DCont_F_Data_Rec_Parc_Juros, DCont_DRec_Parc_Juros,
       DCont_F_Data_Rec_Parc_Sem_Juros, DCont_DRec_Parc_Sem_Juros, DCont_Proximo_Dia, DCont_PDia_Parc_Juros,
       DCont_PDia_Parc_Sem_Juros, DCont_Juros_Atraso_Adm, DCont_Data_Recebimento2, DCont_DRec_Parc_Juros2,
       DCont_DRec_Parc_Sem_Juros2, Data_Hora_Altr)
VALUES (@Prod_Codigo, @Adm_Codigo_Admin, @Loj_Numero_Loja, @Data_Inicial, @Data_Final,
       @Tarifa, @Desconto, @Advaloren, @F_Data_Rec, @Data_Recebimento,
       @Conta_Receita, @Conta_Despesa, @Usuario, @F_Data_Rec_Parc_Juros, @DRec_Parc_Juros,
       @F_Data_Rec_Parc_Sem_Juros, @DRec_Parc_Sem_Juros, @Proximo_Dia, @PDia_Parc_Juros,
       @PDia_Parc_Sem_Juros, @Juros_Atraso_Adm, @Data_Recebimento2, @DRec_Parc_Juros2,
       @DRec_Parc_Sem_Juros2, now_text());
