PROCEDURE SP_CNC_DCON_REPLICA (@Prod_Codigo VARCHAR(2), @Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER,
    @Data_Inicial DATE, @Data_Final DATE, @Lojas VARCHAR(MAX))
AS
-- Copies an accounting data record with its fee rows to the stores of the comma list, or
-- to every other store when the list is empty. A store's records of the same product and
-- administrator whose validity shares a day with the copy's give way to it, so that the
-- periods of a store never overlap. The list is store numbers as the program writes them
-- (digits without leading zeros, one comma between two), however many the hierarchy holds.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_Dados_Contabeis
                   WHERE Prod_Codigo = @Prod_Codigo AND Adm_Codigo_Admin = @Adm_Codigo_Admin
                     AND Loj_Numero_Loja = @Loj_Numero_Loja AND DCont_Data_Inicial = @Data_Inicial
                     AND DCont_Data_Final = @Data_Final);
SELECT RAISE_ERROR('Lista de lojas inválida: ' || @Lojas)
WHERE IFNULL(@Lojas, '') <> '' AND (@Lojas GLOB '*[^0-9,]*' OR @Lojas GLOB '*,,*' OR @Lojas GLOB ',*' OR @Lojas GLOB '*,'
                                   OR @Lojas GLOB '0[0-9]*' OR @Lojas GLOB '*,0[0-9]*');
CREATE TEMP TABLE #Destinos (Loja INTEGER PRIMARY KEY);
IF IFNULL(@Lojas, '') = ''
    INSERT INTO #Destinos SELECT Loj_Numero_Loja FROM CNC_LOJA WHERE Loj_Numero_Loja <> @Loj_Numero_Loja;
ELSE
    INSERT OR IGNORE INTO #Destinos SELECT l.Loj_Numero_Loja FROM CNC_LOJA l
     WHERE l.Loj_Numero_Loja IN (SELECT value FROM json_each('[' || @Lojas || ']'))
       AND l.Loj_Numero_Loja <> @Loj_Numero_Loja;
DELETE FROM CNC_Dados_Contabeis
 WHERE Prod_Codigo = @Prod_Codigo AND Adm_Codigo_Admin = @Adm_Codigo_Admin
   AND Loj_Numero_Loja IN (SELECT Loja FROM #Destinos)
   AND DCont_Data_Inicial <= @Data_Final AND DCont_Data_Final >= @Data_Inicial;
INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final,
       DCont_Tarifa, DCont_Desconto, DCont_Advaloren, DCont_Juros_Atraso_Adm, DCont_F_Data_Rec,
       DCont_F_Data_Rec_Parc_Juros, DCont_F_Data_Rec_Parc_Sem_Juros, DCont_Data_Recebimento, DCont_DRec_Parc_Juros,
       DCont_DRec_Parc_Sem_Juros, DCont_Proximo_Dia, DCont_PDia_Parc_Juros, DCont_PDia_Parc_Sem_Juros,
       DCont_Data_Recebimento2, DCont_DRec_Parc_Juros2, DCont_DRec_Parc_Sem_Juros2, DCont_Conta_Receita,
       DCont_Conta_Despesa, Usuario_Altr, Data_Hora_Altr)
SELECT d.Prod_Codigo, d.Adm_Codigo_Admin, t.Loja, d.DCont_Data_Inicial, d.DCont_Data_Final,
       d.DCont_Tarifa, d.DCont_Desconto, d.DCont_Advaloren, d.DCont_Juros_Atraso_Adm, d.DCont_F_Data_Rec,
       d.DCont_F_Data_Rec_Parc_Juros, d.DCont_F_Data_Rec_Parc_Sem_Juros, d.DCont_Data_Recebimento, d.DCont_DRec_Parc_Juros,
       d.DCont_DRec_Parc_Sem_Juros, d.DCont_Proximo_Dia, d.DCont_PDia_Parc_Juros, d.DCont_PDia_Parc_Sem_Juros,
       d.DCont_Data_Recebimento2, d.DCont_DRec_Parc_Juros2, d.DCont_DRec_Parc_Sem_Juros2, d.DCont_Conta_Receita,
       d.DCont_Conta_Despesa, d.Usuario_Altr, now_text()
  FROM CNC_Dados_Contabeis d CROSS JOIN #Destinos t
 WHERE d.Prod_Codigo = @Prod_Codigo AND d.Adm_Codigo_Admin = @Adm_Codigo_Admin AND d.Loj_Numero_Loja = @Loj_Numero_Loja
   AND d.DCont_Data_Inicial = @Data_Inicial AND d.DCont_Data_Final = @Data_Final;
INSERT INTO CNC_Dados_Contabeis_Parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,
       DCont_Data_Final, DCParc_Parcelas, DCParc_Tarifa, DCParc_Desconto, DCParc_Advaloren, DCParc_Advaloren2,
       DCParc_Advaloren_ComJuros)
SELECT p.Prod_Codigo, p.Adm_Codigo_Admin, t.Loja, p.DCont_Data_Inicial, p.DCont_Data_Final, p.DCParc_Parcelas,
       p.DCParc_Tarifa, p.DCParc_Desconto, p.DCParc_Advaloren, p.DCParc_Advaloren2, p.DCParc_Advaloren_ComJuros
  FROM CNC_Dados_Contabeis_Parc p CROSS JOIN #Destinos t
 WHERE p.Prod_Codigo = @Prod_Codigo AND p.Adm_Codigo_Admin = @Adm_Codigo_Admin AND p.Loj_Numero_Loja = @Loj_Numero_Loja
   AND p.DCont_Data_Inicial = @Data_Inicial AND p.DCont_Data_Final = @Data_Final;
